/*
 * Maps the stored proxy mode text to an enum value and back, and keeps the shown mode in step with
 * the preference store. Loading passes the text through modeOf() into setMode(); saving stores the
 * text first and changes the shown mode only on success. Both need a store that is ready.
 */
#include "presentation/holders/settings/proxy_mode_setting.h"

#include "core/storage/local_storage_service.h"

#include <QPointer>

ProxyModeSetting::ProxyModeSetting(std::shared_ptr<LocalStorageService> prefs, QObject *parent)
    : QObject(parent), m_prefs(std::move(prefs))
{
}

ProxyModeSetting::~ProxyModeSetting() = default;

QString ProxyModeSetting::storedText(const LocalStorageService &prefs)
{
    // A value of another kind reads as absent.
    return prefs.getString(QLatin1String(kKey)).value_or(QLatin1String(kDefaultText));
}

ProxyModeSetting::ProxyMode ProxyModeSetting::modeOf(const QString &text)
{
    // Compares with the texts textOf() gives, so reading and writing share one table. The match is
    // exact: "Rule" with a capital gives Other.
    for (ProxyMode mode : {Rule, Global, Direct}) {
        if (text == textOf(mode))
            return mode;
    }
    return Other;
}

QString ProxyModeSetting::textOf(ProxyMode mode)
{
    switch (mode) {
    case Rule:
        return QStringLiteral("rule");
    case Global:
        return QStringLiteral("global");
    case Direct:
        return QStringLiteral("direct");
    case Other:
        break;
    }
    return {};
}

QString ProxyModeSetting::labelKeyOf(ProxyMode mode)
{
    switch (mode) {
    case Global:
        return QStringLiteral("proxyModeGlobal");
    case Direct:
        return QStringLiteral("proxyModeDirect");
    case Rule:
    case Other:
        break;
    }
    return QStringLiteral("proxyModeRule");
}

QString ProxyModeSetting::subtitleKeyOf(ProxyMode mode)
{
    return labelKeyOf(mode) + QStringLiteral("Subtitle");
}

void ProxyModeSetting::load()
{
    if (!m_prefs || !m_prefs->isReady())
        return;
    setMode(modeOf(storedText(*m_prefs)));
}

void ProxyModeSetting::save(ProxyMode mode)
{
    // The task is not awaited; the outcome is reported through saved().
    write(mode);
}

QCoro::Task<bool> ProxyModeSetting::write(ProxyMode mode)
{
    const QString text = textOf(mode);
    // Other has no text, so it is refused here and cannot overwrite an unknown stored text.
    if (text.isEmpty() || !m_prefs || !m_prefs->isReady()) {
        emit saved(false);
        co_return false;
    }
    // This object may be destroyed during the wait; the guard then skips the members and signals
    // below.
    const QPointer<ProxyModeSetting> self(this);
    const std::shared_ptr<LocalStorageService> prefs = m_prefs;
    const bool stored = co_await prefs->setString(QLatin1String(kKey), text);
    if (!self)
        co_return stored;
    if (stored)
        setMode(mode);
    emit saved(stored);
    co_return stored;
}

void ProxyModeSetting::setMode(ProxyMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
}
