// The sign-in token's credential store item read and written past the token
// store, as another run or an older build left it. Header-only: it needs
// QtKeychain, which the programs using it get with the core layer.
#pragma once

#include "core/storage/secure_storage_service.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <qt6keychain/keychain.h>

namespace palvenor::testing {

inline QCoro::Task<QKeychain::Error> runKeychainJob(QKeychain::Job &job)
{
    job.setAutoDelete(false);
    auto finished = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    co_await std::move(finished);
    co_return job.error();
}

// What the credential store answers for `service`'s token item (a locked
// keyring answers not found).
inline QKeychain::Error rawTokenEntry(const QString &service)
{
    QKeychain::ReadPasswordJob job(service);
    job.setKey(QString::fromLatin1(SecureStorageService::kTokenKey));
    return QCoro::waitFor(runKeychainJob(job));
}

// Writes `text` as `service`'s token item, as it stands.
inline QKeychain::Error rawWriteToken(const QString &service, const QString &text)
{
    QKeychain::WritePasswordJob job(service);
    job.setKey(QString::fromLatin1(SecureStorageService::kTokenKey));
    job.setTextData(text);
    return QCoro::waitFor(runKeychainJob(job));
}

} // namespace palvenor::testing
