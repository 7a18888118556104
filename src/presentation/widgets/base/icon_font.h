#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The icon font bundled with the app, registered with the font database on
// first use. QML reads its family name as IconFont.family.
class IconFont : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)

public:
    explicit IconFont(QObject *parent = nullptr);

    QString family() const { return m_family; }

    // Registers the font once per process and returns its family name
    // ("Material Icons" when the font could not be registered).
    static QString ensureRegistered();

private:
    QString m_family;
};
