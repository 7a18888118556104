// A suite's preference store: a LocalStorageService in a folder of the run,
// ready when constructed, and handed to HolderFactory together with the
// holders the sign-out routine drives.
#pragma once

#include "core/storage/local_storage_service.h"
#include "presentation/shell/holder_factory.h"

#include <QCoroTask>
#include <QTemporaryDir>

#include <memory>

namespace palvenor::testing {

class RunPreferences
{
public:
    RunPreferences()
        : m_store(std::make_shared<LocalStorageService>(m_dir.filePath(QStringLiteral("preferences.json"))))
    {
        QCoro::waitFor(m_store->init());
    }

    LocalStorageService &store() const { return *m_store; }

    // HolderFactory's sources become this store and, for its sign-out
    // routine, these holders (none: no routine).
    void giveToHolderFactory(VpnBloc *vpn = nullptr, AuthBloc *auth = nullptr) const
    {
        HolderFactory::Sources sources;
        sources.prefs = m_store;
        sources.vpn = vpn;
        sources.auth = auth;
        HolderFactory::instance()->setSources(std::move(sources));
    }

private:
    QTemporaryDir m_dir;
    std::shared_ptr<LocalStorageService> m_store;
};

} // namespace palvenor::testing
