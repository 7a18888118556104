/*
 * Holds the state name and closed flag that QML reads, storing each before its signal so receivers
 * see new values.
 */
#include "bloc_face.h"

Q_LOGGING_CATEGORY(lcHolder, "palvenor.bloc")

BlocFace::BlocFace(const QString &initialKind, QObject *parent) : QObject(parent), m_kind(initialKind) {}

BlocFace::~BlocFace() = default;

void BlocFace::publishState(const QString &kind)
{
    m_kind = kind;
    emit stateChanged();
}

void BlocFace::markClosed()
{
    if (m_closed)
        return;
    m_closed = true;
    emit closedChanged();
}
