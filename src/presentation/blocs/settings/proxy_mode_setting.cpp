/*
 * Keeps the chosen proxy mode in step with the stored preference: load() reads it, save() writes
 * it and reports through the saved signal, and the shown mode changes only through setMode().
 */
#include "presentation/blocs/settings/proxy_mode_setting.h"

#include "core/storage/local_storage_service.h"
#include "presentation/blocs/vpn/vpn_bloc.h"

#include <QPointer>

QStringList proxy_mode::options()
{
    return {QLatin1String(kRule), QLatin1String(kGlobal), QLatin1String(kDirect)};
}

// An unknown mode gets the rule label.
QString proxy_mode::labelKey(const QString &mode)
{
    if (mode == QLatin1String(kGlobal))
        return QStringLiteral("proxyModeGlobal");
    if (mode == QLatin1String(kDirect))
        return QStringLiteral("proxyModeDirect");
    return QStringLiteral("proxyModeRule");
}

QString proxy_mode::subtitleKey(const QString &option)
{
    // "global" mode, for example, gives "proxyModeGlobalSubtitle".
    return labelKey(option) + QStringLiteral("Subtitle");
}

// An unknown mode matches no option, even though labelKey() names it as rule.
bool proxy_mode::isCurrent(const QString &mode, const QString &option)
{
    return options().contains(option) && mode == option;
}

ProxyModeSetting::ProxyModeSetting(std::shared_ptr<LocalStorageService> prefs, QObject *parent)
    : QObject(parent), m_prefs(std::move(prefs))
{
}

ProxyModeSetting::~ProxyModeSetting() = default;

void ProxyModeSetting::load()
{
    if (!m_prefs || !m_prefs->isReady())
        return;
    // A value of another kind reads as absent.
    setMode(m_prefs->getString(QLatin1String(VpnBloc::kProxyMode)).value_or(QLatin1String(proxy_mode::kRule)));
}

void ProxyModeSetting::save(const QString &mode)
{
    write(mode);
}

// The mode is taken by value because a reference could dangle across the wait.
QCoro::Task<bool> ProxyModeSetting::write(QString mode)
{
    if (!proxy_mode::options().contains(mode) || !m_prefs || !m_prefs->isReady()) {
        emit saved(false);
        co_return false;
    }
    const QPointer<ProxyModeSetting> self(this);
    const std::shared_ptr<LocalStorageService> prefs = m_prefs;
    const bool stored = co_await prefs->setString(QLatin1String(VpnBloc::kProxyMode), mode);
    // The object was destroyed during the wait, so no member may be touched or signal emitted.
    if (!self)
        co_return stored;
    // A failed write leaves the old mode showing.
    if (stored)
        setMode(mode);
    emit saved(stored);
    co_return stored;
}

void ProxyModeSetting::setMode(const QString &mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
}
