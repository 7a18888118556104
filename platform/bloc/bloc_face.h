#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcBloc)

// The QObject side of every state holder, the part QML binds to.
//
// `kind` is the class name of the current state ("AuthLoading",
// "NodeLoaded", ...) and `stateChanged` fires once per new state, never for
// the state a binding or listener finds when it starts. A concrete holder adds
// its state's fields as read-only properties notified by `stateChanged` and one
// Q_INVOKABLE per event; QML reacts to new states with
// `Connections { function onStateChanged() { ... } }`.
class BlocFace : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString kind READ kind NOTIFY stateChanged)
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged)

public:
    ~BlocFace() override;

    QString kind() const { return m_kind; }
    bool isClosed() const { return m_closed; }

signals:
    void stateChanged();
    void closedChanged();

protected:
    explicit BlocFace(const QString &initialKind, QObject *parent = nullptr);

    // Records the kind of the state just published and tells the listeners.
    void publishState(const QString &kind);
    // Marks the face closed (once) and signals it.
    void markClosed();

private:
    QString m_kind;
    bool m_closed = false;
};
