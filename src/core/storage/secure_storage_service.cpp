#include "core/storage/secure_storage_service.h"

#include "core/storage/local_storage_service.h"

#include <QCoroSignal>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>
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

// The revoked flag: "sha256:<salt>:<digest>" (both base64) names the revoked
// token; any other value (older builds wrote the number 1) revokes whatever
// token is found.
constexpr auto kDigestPrefix = "sha256:";

struct Revoked
{
    QByteArray salt;
    QByteArray digest; // empty: any token
};

QByteArray saltedDigest(const QByteArray &salt, const QString &token)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt);
    hash.addData(token.toUtf8());
    return hash.result();
}

QString encodeRevoked(const QByteArray &salt, const QByteArray &digest)
{
    return QString::fromLatin1(kDigestPrefix) + QString::fromLatin1(salt.toBase64()) + u':' +
           QString::fromLatin1(digest.toBase64());
}

Revoked decodeRevoked(const LocalStorageService &prefs)
{
    const std::optional<QString> stored = prefs.getString(QString::fromLatin1(SecureStorageService::kRevokedKey));
    if (!stored || !stored->startsWith(QLatin1String(kDigestPrefix)))
        return {};
    const QStringList parts = stored->mid(int(qstrlen(kDigestPrefix))).split(u':');
    if (parts.size() != 2)
        return {};
    const QByteArray salt = QByteArray::fromBase64(parts.at(0).toLatin1());
    const QByteArray digest = QByteArray::fromBase64(parts.at(1).toLatin1());
    if (salt.isEmpty() || digest.size() != QCryptographicHash::hashLength(QCryptographicHash::Sha256))
        return {};
    return Revoked{salt, digest};
}

// Whether the flag names exactly this token (a flag that revokes any token
// names none).
bool namesToken(const Revoked &revoked, const QString &token)
{
    return !revoked.digest.isEmpty() && saltedDigest(revoked.salt, token) == revoked.digest;
}

bool isRevokedToken(const Revoked &revoked, const QString &token)
{
    return revoked.digest.isEmpty() || namesToken(revoked, token);
}

} // namespace

SecureStorageService::SecureStorageService(LocalStorageService &prefs, QString serviceName, const QString &panelBaseUrl,
                                           QObject *parent)
    : QObject(parent), m_prefs(prefs), m_serviceName(std::move(serviceName)),
      m_origin(originOf(QUrl(panelBaseUrl.trimmed())))
{
    m_salt.resize(16);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(m_salt.data()), m_salt.size() / 4);
}

QByteArray SecureStorageService::digestOf(const QString &token) const
{
    return saltedDigest(m_salt, token);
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

    if (isTokenRevoked(m_prefs)) {
        // A revoked token may still be in the store: none is served. It is
        // deleted in the background, never while a read (the start-up's
        // token check, a panel request) waits for the store.
        if (!m_sweeping)
            static_cast<void>(sweepRevokedToken());
        co_return std::nullopt;
    }

    const quint64 readGeneration = m_generation;
    const ReadResult stored = co_await storeRead();
    // A write, a delete or a move that finished meanwhile is newer.
    if (m_runToken)
        co_return std::optional<QString>(m_runToken);
    if (isTokenRevoked(m_prefs))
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
        if (readGeneration == m_generation)
            remember(entry.token);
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
    remember(*legacy);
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
    remember(token);
    // Signed in again with the revoked token itself: it is valid once more,
    // wherever the store keeps it, even if the store cannot take the write.
    if (namesToken(decodeRevoked(m_prefs), token))
        co_await clearRevoked();
    co_await removeFromPrefs();
    const StoreResult written = co_await storeWrite(token);
    if (generation != m_generation)
        co_return;
    if (written == StoreResult::Ok) {
        // The new token has replaced a revoked one in the store.
        co_await clearRevoked();
        m_runToken.reset();
    } else {
        // A revoked token may still be in the store: it stays revoked.
        qCWarning(lcToken) << "credential store unreachable; the sign-in is kept for this run only";
    }
}

QCoro::Task<> SecureStorageService::deleteToken()
{
    ++m_generation;
    m_runToken.reset();
    // Revoked first, so that a delete the store never carries out (or a run
    // that ends before it does) cannot bring the token back.
    co_await setRevoked();
    m_knownDigest.reset();
    co_await removeFromPrefs();
    if (co_await storeDelete() != StoreResult::Ok)
        qCWarning(lcToken) << "credential store unreachable; the revoked sign-in is deleted when it answers";
}

bool SecureStorageService::isTokenRevoked(const LocalStorageService &prefs)
{
    return prefs.contains(QString::fromLatin1(kRevokedKey));
}

QCoro::Task<> SecureStorageService::sweepRevokedToken()
{
    QPointer<SecureStorageService> self(this);
    if (m_sweeping) {
        co_await qCoro(this, &SecureStorageService::sweepEnded);
        co_return;
    }
    if (!isTokenRevoked(m_prefs))
        co_return;
    m_sweeping = true;
    co_await sweep();
    if (!self)
        co_return;
    m_sweeping = false;
    emit sweepEnded();
}

// Runs in the background too: the service may be gone when the store answers.
QCoro::Task<> SecureStorageService::sweep()
{
    QPointer<SecureStorageService> self(this);
    const quint64 generation = m_generation;
    const Revoked revoked = decodeRevoked(m_prefs);

    const ReadResult stored = co_await storeRead();
    // A write or a delete that came meanwhile is newer than what was read.
    if (!self || generation != m_generation)
        co_return;
    if (stored.status == StoreResult::Unreachable) {
        qCInfo(lcToken) << "credential store unreachable; the sign-in stays revoked";
        co_return;
    }
    if (stored.status == StoreResult::NotFound) {
        // Not found proves nothing (a locked keyring says so too, and
        // another store may answer at the next start): it stays revoked.
        qCInfo(lcToken) << "no revoked sign-in found in the credential store; it stays revoked";
        co_return;
    }
    if (!isRevokedToken(revoked, decodeEntry(stored.value).token)) {
        // A later sign-in's token has replaced the revoked one.
        qCInfo(lcToken) << "the stored sign-in is not the revoked one; the revocation has ended";
        co_await clearRevoked();
        co_return;
    }
    const StoreResult deleted = co_await storeDelete();
    if (!self)
        co_return;
    if (deleted == StoreResult::Ok)
        qCInfo(lcToken) << "the revoked sign-in was deleted from the credential store";
    else
        qCInfo(lcToken) << "the revoked sign-in could not be deleted yet";
}

QCoro::Task<> SecureStorageService::setRevoked()
{
    const QString key = QString::fromLatin1(kRevokedKey);
    const bool standing = m_prefs.contains(key);
    if (!m_knownDigest) {
        // This run never saw the token: whatever is found is revoked. A flag
        // that stands already keeps revoking what it did.
        if (!standing)
            co_await m_prefs.setInt(key, 1);
        co_return;
    }
    const QString named = encodeRevoked(m_salt, *m_knownDigest);
    if (!standing)
        co_await m_prefs.setString(key, named);
    else if (m_prefs.getString(key) != named)
        co_await m_prefs.setInt(key, 1); // two tokens may be in the store: any is revoked
}

QCoro::Task<> SecureStorageService::clearRevoked()
{
    const QString key = QString::fromLatin1(kRevokedKey);
    if (m_prefs.contains(key))
        co_await m_prefs.remove(key);
}

QCoro::Task<bool> SecureStorageService::deleteTokenIf(std::optional<QString> expected)
{
    if (!expected || expected->isEmpty())
        co_return false; // a request without a token revokes nothing
    const quint64 generation = m_generation;
    const std::optional<QString> current = co_await read();
    if (generation != m_generation || current != expected)
        co_return false;
    co_await deleteToken();
    co_return true;
}
