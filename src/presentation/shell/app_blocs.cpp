/*
 * Keeps one process-wide set of guarded pointers to the six state holders, which are owned
 * elsewhere. The setters go through assign(), which signals only a real change. A holder that is
 * destroyed reads as null from then on, but without a signal.
 */
#include "presentation/shell/app_blocs.h"

#include <QJSEngine>

AppBlocs::AppBlocs(QObject *parent) : QObject(parent) {}

AppBlocs *AppBlocs::instance()
{
    static AppBlocs *holders = new AppBlocs(nullptr);
    return holders;
}

AppBlocs *AppBlocs::create(QQmlEngine *, QJSEngine *)
{
    AppBlocs *holders = instance();
    QJSEngine::setObjectOwnership(holders, QJSEngine::CppOwnership);
    return holders;
}

namespace {

template <typename Holder, typename Signal>
void assign(QPointer<Holder> &slot, Holder *holder, AppBlocs *owner, Signal changed)
{
    if (slot == holder)
        return;
    // Stored before the signal, so that bindings re-evaluated by it read the new holder.
    slot = holder;
    emit(owner->*changed)();
}

} // namespace

void AppBlocs::setLocale(LocaleBloc *holder)
{
    assign(m_locale, holder, this, &AppBlocs::localeChanged);
}
void AppBlocs::setTheme(ThemeBloc *holder)
{
    assign(m_theme, holder, this, &AppBlocs::themeChanged);
}
void AppBlocs::setAuth(AuthBloc *holder)
{
    assign(m_auth, holder, this, &AppBlocs::authChanged);
}
void AppBlocs::setUser(UserBloc *holder)
{
    assign(m_user, holder, this, &AppBlocs::userChanged);
}
void AppBlocs::setNode(NodeBloc *holder)
{
    assign(m_node, holder, this, &AppBlocs::nodeChanged);
}
void AppBlocs::setVpn(VpnBloc *holder)
{
    assign(m_vpn, holder, this, &AppBlocs::vpnChanged);
}

// Goes through the setters, so each property that was set signals its change and one already null
// stays silent.
void AppBlocs::clear()
{
    setLocale(nullptr);
    setTheme(nullptr);
    setAuth(nullptr);
    setUser(nullptr);
    setNode(nullptr);
    setVpn(nullptr);
}
