// The app-wide state holders as the view tree sees them: the root view's
// owner puts the six holders here before the root view is built, and every
// screen reads them from here (AppBlocs.auth, AppBlocs.vpn, ...).
//
// Each property is the holder's QML face (kind, the state's fields, one
// method per event, stateChanged). They are plain QObject properties so that
// Qt Quick tests can put a fake holder in place of a real one.
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

class AppBlocs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject *locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(QObject *theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(QObject *auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(QObject *user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(QObject *node READ node WRITE setNode NOTIFY nodeChanged)
    Q_PROPERTY(QObject *vpn READ vpn WRITE setVpn NOTIFY vpnChanged)

public:
    // No default constructor: QML must take the shared instance from create().
    explicit AppBlocs(QObject *parent);

    static AppBlocs *instance();
    static AppBlocs *create(QQmlEngine *, QJSEngine *);

    QObject *locale() const { return m_locale; }
    QObject *theme() const { return m_theme; }
    QObject *auth() const { return m_auth; }
    QObject *user() const { return m_user; }
    QObject *node() const { return m_node; }
    QObject *vpn() const { return m_vpn; }

    void setLocale(QObject *holder);
    void setTheme(QObject *holder);
    void setAuth(QObject *holder);
    void setUser(QObject *holder);
    void setNode(QObject *holder);
    void setVpn(QObject *holder);

    // Forgets all six (they are not owned here).
    void clear();

signals:
    void localeChanged();
    void themeChanged();
    void authChanged();
    void userChanged();
    void nodeChanged();
    void vpnChanged();

private:
    QPointer<QObject> m_locale;
    QPointer<QObject> m_theme;
    QPointer<QObject> m_auth;
    QPointer<QObject> m_user;
    QPointer<QObject> m_node;
    QPointer<QObject> m_vpn;
};
