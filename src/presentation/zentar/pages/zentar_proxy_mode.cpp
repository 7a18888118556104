/*
 * Keeps one proxy mode for all instances: the value lives in the shared store, or in a static
 * string while no ready store is set, and no instance holds a copy. mode() replaces an unknown
 * value by the default; setMode() writes and then tells every registered instance.
 */
#include "zentar_proxy_mode.h"

#include "core/storage/local_storage_service.h"
#include "presentation/blocs/vpn/vpn_bloc.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>

namespace {

std::shared_ptr<LocalStorageService> &store()
{
    static std::shared_ptr<LocalStorageService> instance;
    return instance;
}

// Without a store: the value a store would hold.
QString &memoryMode()
{
    static QString mode;
    return mode;
}

// Every instance, so each one shows a change made through another.
QList<QPointer<ZentarProxyMode>> &instances()
{
    static QList<QPointer<ZentarProxyMode>> list;
    return list;
}

const QString kKey = QString::fromLatin1(VpnBloc::kProxyMode);

} // namespace

ZentarProxyMode::ZentarProxyMode(QObject *parent) : QObject(parent)
{
    instances().append(this);
}

ZentarProxyMode::~ZentarProxyMode()
{
    instances().removeAll(this);
}

void ZentarProxyMode::setStore(std::shared_ptr<LocalStorageService> store_)
{
    store() = std::move(store_);
}

bool ZentarProxyMode::isMode(const QString &mode)
{
    return mode == QLatin1String("rule") || mode == QLatin1String("global") || mode == QLatin1String("direct");
}

QString ZentarProxyMode::mode() const
{
    const auto &prefs = store();
    // A store that is not ready counts as none. A ready one without the key gives an empty string,
    // which isMode() rejects, so the default is returned.
    const QString stored = prefs && prefs->isReady() ? prefs->getString(kKey).value_or(QString()) : memoryMode();
    return isMode(stored) ? stored : QString::fromLatin1(VpnBloc::kDefaultProxyMode);
}

void ZentarProxyMode::setMode(const QString &mode)
{
    if (!isMode(mode))
        return;
    // Read before the write, since mode() could give the new value afterwards. Setting the default
    // where nothing is stored still writes it, but sends no signal.
    const bool changed = mode != this->mode();
    const auto &prefs = store();
    if (prefs && prefs->isReady()) {
        // The store's memory copy takes the value at once; the file write
        // finishes on its own.
        [](std::shared_ptr<LocalStorageService> prefs, QString value) -> QCoro::Task<> {
            // Store and value are parameters, not captures, so the coroutine owns its copies while
            // the write is pending.
            co_await prefs->setString(kKey, value);
        }(prefs, mode);
    } else {
        memoryMode() = mode;
    }
    if (!changed)
        return;
    for (const QPointer<ZentarProxyMode> &instance : std::as_const(instances())) {
        if (instance)
            emit instance->modeChanged();
    }
}
