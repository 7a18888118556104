#include "core/storage/secure_storage_service.h"

#include "core/storage/local_storage_service.h"

#include <QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcToken, "palvenor.storage.token")

namespace {

// Runs a keychain job to its end; the caller deletes the job.
QCoro::Task<QKeychain::Error> runJob(QKeychain::Job *job)
{
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    auto finished = qCoro(job, &QKeychain::Job::finished);
    job->start();
    co_await std::move(finished);
    const QKeychain::Error error = job->error();
    if (error != QKeychain::NoError && error != QKeychain::EntryNotFound)
        qCWarning(lcToken) << "credential store error" << int(error) << job->errorString();
    co_return error;
}

// What the credential store entry holds: the token and the origin of the
// panel it belongs to, as a small JSON object; an entry written before
// origins were kept is the bare token, without an origin.
struct Entry
{
    QString token;
    std::optional<QString> origin;
};

QString encodeEntry(const QString &token, const QString &origin)
{
    const QJsonObject entry{{QStringLiteral("origin"), origin}, {QStringLiteral("token"), token}};
    return QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
}

Entry decodeEntry(const QString &stored)
{
    if (stored.startsWith(u'{')) {
        const QJsonDocument doc = QJsonDocument::fromJson(stored.toUtf8());
        const QJsonValue token = doc.object().value(QStringLiteral("token"));
        const QJsonValue origin = doc.object().value(QStringLiteral("origin"));
        if (doc.isObject() && token.isString() && origin.isString())
            return Entry{token.toString(), origin.toString()};
    }
    return Entry{stored, std::nullopt};
}

} // namespace

SecureStorageService::SecureStorageService(LocalStorageService &prefs, QString serviceName, const QString &panelBaseUrl,
                                           QObject *parent)
    : QObject(parent), m_prefs(prefs), m_serviceName(std::move(serviceName)),
      m_origin(originOf(QUrl(panelBaseUrl.trimmed())))
{
}

QString SecureStorageService::originOf(const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return {};
    const QString scheme = url.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1;
    QUrl origin;
    origin.setScheme(scheme);
    origin.setHost(url.host().toLower());
    origin.setPort(url.port(defaultPort));
    return origin.toString(QUrl::FullyEncoded);
}

QCoro::Task<SecureStorageService::ReadResult> SecureStorageService::storeRead()
{
    auto *job = new QKeychain::ReadPasswordJob(m_serviceName);
    job->setKey(QString::fromLatin1(kTokenKey));
    const QKeychain::Error error = co_await runJob(job);
    const QString value = job->textData();
    job->deleteLater();
    switch (error) {
    case QKeychain::NoError:
        co_return ReadResult{StoreResult::Ok, value};
    case QKeychain::EntryNotFound:
        co_return ReadResult{StoreResult::NotFound, {}};
    default:
        co_return ReadResult{StoreResult::Unreachable, {}};
    }
}

QCoro::Task<SecureStorageService::StoreResult> SecureStorageService::storeWrite(const QString &token)
{
    auto *job = new QKeychain::WritePasswordJob(m_serviceName);
    job->setKey(QString::fromLatin1(kTokenKey));
    job->setTextData(encodeEntry(token, m_origin));
    const QKeychain::Error error = co_await runJob(job);
    job->deleteLater();
    co_return error == QKeychain::NoError ? StoreResult::Ok : StoreResult::Unreachable;
}

QCoro::Task<SecureStorageService::StoreResult> SecureStorageService::storeDelete()
{
    auto *job = new QKeychain::DeletePasswordJob(m_serviceName);
    job->setKey(QString::fromLatin1(kTokenKey));
    const QKeychain::Error error = co_await runJob(job);
    job->deleteLater();
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
        co_return StoreResult::Ok;
    co_return StoreResult::Unreachable;
}

QCoro::Task<> SecureStorageService::removeFromPrefs()
{
    if (m_prefs.contains(QString::fromLatin1(kTokenKey)))
        co_await m_prefs.remove(QString::fromLatin1(kTokenKey));
}

// Note: QCoro moves from a non-const lvalue given to co_return, so members are
// returned as explicit copies.
QCoro::Task<std::optional<QString>> SecureStorageService::read()
{
    if (m_runToken)
        co_return std::optional<QString>(m_runToken);

    if (isRevocationPending(m_prefs)) {
        // A revoked token is never served: its delete is tried again, and
        // until the store confirms it the answer is none.
        const bool finished = co_await finishRevocation();
        if (m_runToken)
            co_return std::optional<QString>(m_runToken);
        if (!finished)
            co_return std::nullopt;
    }

    const quint64 readGeneration = m_generation;
    const ReadResult stored = co_await storeRead();
    // A write, a delete or a move that finished meanwhile is newer.
    if (m_runToken)
        co_return std::optional<QString>(m_runToken);
    if (isRevocationPending(m_prefs))
        co_return std::nullopt; // a delete began meanwhile
    if (stored.status == StoreResult::Ok) {
        co_await removeFromPrefs(); // no copy stays in the clear
        const Entry entry = decodeEntry(stored.value);
        // What was read is changed only while no write or delete has come
        // since (the credential store runs its jobs in order).
        if (entry.origin && *entry.origin != m_origin) {
            // Another panel's token: it never leaves for this one.
            qCInfo(lcToken) << "the stored sign-in belongs to another panel; it is deleted";
            if (readGeneration == m_generation)
                co_await storeDelete();
            co_return std::nullopt;
        }
        if (!entry.origin && readGeneration == m_generation) {
            // Kept before origins were: it is this panel's from now on.
            co_await storeWrite(entry.token);
        }
        co_return entry.token;
    }

    // Not in the credential store (or it cannot be reached): move a token
    // that an older build left in the preference store. It leaves the
    // preference store at once, so a concurrent read cannot move it again;
    // until it is in the credential store it is served from memory.
    const std::optional<QString> legacy = m_prefs.getString(QString::fromLatin1(kTokenKey));
    if (!legacy) {
        co_await removeFromPrefs(); // a value of another kind is no token either
        co_return std::nullopt;
    }
    m_runToken = legacy;
    const quint64 generation = m_generation;
    co_await removeFromPrefs();
    if (stored.status == StoreResult::Unreachable) {
        qCWarning(lcToken) << "credential store unreachable; the stored sign-in is kept for this run only";
        co_return legacy;
    }
    const StoreResult written = co_await storeWrite(*legacy);
    if (written == StoreResult::Ok && generation == m_generation)
        m_runToken.reset();
    co_return legacy;
}

QCoro::Task<> SecureStorageService::write(QString token)
{
    const quint64 generation = ++m_generation;
    m_runToken = token;
    co_await removeFromPrefs();
    const StoreResult written = co_await storeWrite(token);
    if (generation != m_generation)
        co_return;
    if (written == StoreResult::Ok) {
        // The new token has replaced a revoked one in the store.
        co_await setRevoked(false);
        m_runToken.reset();
    } else {
        // A revoked token may still be in the store: it stays revoked.
        qCWarning(lcToken) << "credential store unreachable; the sign-in is kept for this run only";
    }
}

QCoro::Task<> SecureStorageService::deleteToken()
{
    const quint64 generation = ++m_generation;
    m_runToken.reset();
    // Revoked first, so that a delete the store never confirms (or a run
    // that ends before it does) cannot bring the token back.
    co_await setRevoked(true);
    co_await removeFromPrefs();
    const StoreResult deleted = co_await storeDelete();
    if (deleted != StoreResult::Ok) {
        qCWarning(lcToken) << "credential store unreachable; the sign-in stays revoked until it can be removed";
        co_return;
    }
    if (generation == m_generation)
        co_await setRevoked(false);
}

bool SecureStorageService::isRevocationPending(const LocalStorageService &prefs)
{
    return prefs.contains(QString::fromLatin1(kRevokedKey));
}

QCoro::Task<bool> SecureStorageService::finishRevocation()
{
    if (!isRevocationPending(m_prefs))
        co_return true;
    const quint64 generation = m_generation;
    const StoreResult deleted = co_await storeDelete();
    // A write or delete that came meanwhile settles the flag itself.
    if (deleted == StoreResult::Ok && generation == m_generation)
        co_await setRevoked(false);
    co_return !isRevocationPending(m_prefs);
}

QCoro::Task<> SecureStorageService::setRevoked(bool revoked)
{
    const QString key = QString::fromLatin1(kRevokedKey);
    if (revoked)
        co_await m_prefs.setInt(key, 1);
    else if (m_prefs.contains(key))
        co_await m_prefs.remove(key);
}

QCoro::Task<bool> SecureStorageService::deleteTokenIf(std::optional<QString> expected)
{
    const quint64 generation = m_generation;
    const std::optional<QString> current = co_await read();
    if (generation != m_generation || current != expected)
        co_return false;
    co_await deleteToken();
    co_return true;
}
