// The app-wide state holders as the view tree sees them: the root view's
// owner puts the six holders here before the root view is built, and every
// screen reads them from here (AppBlocs.auth, AppBlocs.vpn, ...).
//
// Each property is the holder's typed QML face (its kind enum, the state's
// fields, one method per event, stateChanged). Qt Quick tests put a double
// derived from the same holder type in place of a real one.
#pragma once

#include "presentation/shell/holder_types.h"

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
    Q_PROPERTY(LocaleBloc *locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(ThemeBloc *theme READ theme WRITE setTheme NOTIFY themeChanged)
    Q_PROPERTY(AuthBloc *auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(UserBloc *user READ user WRITE setUser NOTIFY userChanged)
    Q_PROPERTY(NodeBloc *node READ node WRITE setNode NOTIFY nodeChanged)
    Q_PROPERTY(VpnBloc *vpn READ vpn WRITE setVpn NOTIFY vpnChanged)

public:
    // No default constructor: QML must take the shared instance from create().
    explicit AppBlocs(QObject *parent);

    static AppBlocs *instance();
    static AppBlocs *create(QQmlEngine *, QJSEngine *);

    LocaleBloc *locale() const { return m_locale; }
    ThemeBloc *theme() const { return m_theme; }
    AuthBloc *auth() const { return m_auth; }
    UserBloc *user() const { return m_user; }
    NodeBloc *node() const { return m_node; }
    VpnBloc *vpn() const { return m_vpn; }

    void setLocale(LocaleBloc *holder);
    void setTheme(ThemeBloc *holder);
    void setAuth(AuthBloc *holder);
    void setUser(UserBloc *holder);
    void setNode(NodeBloc *holder);
    void setVpn(VpnBloc *holder);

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
    QPointer<LocaleBloc> m_locale;
    QPointer<ThemeBloc> m_theme;
    QPointer<AuthBloc> m_auth;
    QPointer<UserBloc> m_user;
    QPointer<NodeBloc> m_node;
    QPointer<VpnBloc> m_vpn;
};
