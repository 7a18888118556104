// A connection holder over the fake engine, a fake account repository with an
// eligible plan and a real preference store in a temporary folder.
#pragma once

#include "fakes.h"
#include "run_task.h"

#include "core/storage/local_storage_service.h"
#include "presentation/holders/node/node_item.h"
#include "presentation/holders/vpn/vpn_bloc.h"

#include <QTemporaryDir>
#include <QTest>

using palvenor::testing::runTask;

struct VpnFixture
{
    static constexpr qint64 kNowSeconds = 1'700'000'000;

    QTemporaryDir dir;
    std::shared_ptr<FakeEngine> engine = std::make_shared<FakeEngine>();
    std::shared_ptr<FakeUserRepository> users = std::make_shared<FakeUserRepository>();
    std::shared_ptr<LocalStorageService> prefs;
    FixedClock clock{kNowSeconds * 1000};
    std::unique_ptr<VpnBloc> holder;

    VpnFixture()
    {
        prefs = std::make_shared<LocalStorageService>(dir.filePath(QStringLiteral("prefs.json")));
        if (runTask(prefs->init()))
            qFatal("the preference store did not open");
        UserModel account;
        account.email = QStringLiteral("a@x.net");
        account.uuid = QStringLiteral("acc-uuid-0001");
        users->cachedUser = account;
        SubscribeModel subscription;
        subscription.planId = 1;
        subscription.expiredAt = kNowSeconds + 3600;
        subscription.transferEnable = 1000;
        users->cachedSubscribe = subscription;
        holder = std::make_unique<VpnBloc>(engine, users, prefs, clock);
    }

    // Connects to node `id` and lets the engine report connected.
    void connectTo(qint64 id)
    {
        // Through the face: a holder's add() instantiated in a header trips
        // GCC's subobject-linkage warning.
        holder->connectTo(NodeItem(node(id)));
        engine->publish(corvane::SingboxStatus::connected);
        flush();
    }
};
