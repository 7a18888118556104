// The sign-in token in the system's credential store (QtKeychain; the
// insecure fallback stays off). The token is never logged or kept in the
// clear.
//
// A token belongs to the panel that gave it: the store serves one panel (the
// origin of its base URL: scheme, host and port) and keeps that origin in the
// same credential store entry as the token. A token kept for another origin
// (the base URL changed) is deleted on sight and reads as none, so it is never
// sent to a panel it was not made for. A token kept before origins were kept
// counts as the current panel's and gets its origin with the first read.
//
// A token found under "auth_token" in the preference store (older builds kept
// it there) is moved into the credential store by the first read. When the
// credential store cannot be reached, reads count as no token; a moved token
// (or one written while the store was unreachable) is then held in memory for
// this run only and is still removed from the preference store.
//
// A delete the credential store does not confirm (it cannot be reached at
// sign-out) leaves the token revoked: a flag in the preference store, set
// before the delete is tried, makes every read answer none while it stands,
// so the old token is neither sent nor signs the account back in at the next
// start. Each read, and start-up, tries the delete again; the flag goes once
// the store confirms it, or when a later sign-in's token is stored.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

class LocalStorageService;

class SecureStorageService : public QObject
{
    Q_OBJECT
public:
    static constexpr auto kTokenKey = "auth_token";
    static constexpr auto kDefaultServiceName = "palvenor";
    // The preference key of the revoked flag (it never holds the token).
    static constexpr auto kRevokedKey = "auth_token_revoked";

    // `serviceName` scopes the credential store item (tests use their own);
    // `panelBaseUrl` is the base URL of the panel whose token this store
    // keeps (start-up passes `API_BASE_URL`).
    explicit SecureStorageService(LocalStorageService &prefs,
                                  QString serviceName = QString::fromLatin1(kDefaultServiceName),
                                  const QString &panelBaseUrl = {}, QObject *parent = nullptr);

    // "scheme://host:port" of a URL, the port filled in for http and https
    // and the host in lower case; empty for a URL without a scheme or host.
    static QString originOf(const QUrl &url);
    // The origin of the panel this store keeps the token of.
    QString panelOrigin() const { return m_origin; }

    // The token of this store's panel, or absent.
    QCoro::Task<std::optional<QString>> read();
    // Stores the token, replacing an earlier one.
    QCoro::Task<> write(QString token);
    // Removes the token; removing an absent token is no error. When the
    // credential store does not confirm it, the token stays revoked.
    QCoro::Task<> deleteToken();
    // Removes the token only while the stored token is still `expected`
    // (absent matches absent). Returns whether it removed (or found nothing
    // to keep). Used when a request that carried `expected` finds its sign-in
    // expired, so a newer sign-in is left alone.
    QCoro::Task<bool> deleteTokenIf(std::optional<QString> expected);

    // Whether a token is revoked and its delete still unconfirmed.
    static bool isRevocationPending(const LocalStorageService &prefs);
    // Tries the delete of a revoked token again (nothing when none is);
    // returns whether none is left pending.
    QCoro::Task<bool> finishRevocation();

    LocalStorageService &_prefs() const { return m_prefs; }
    QString serviceName() const { return m_serviceName; }

private:
    enum class StoreResult { Ok, NotFound, Unreachable };
    struct ReadResult
    {
        StoreResult status;
        QString value;
    };

    QCoro::Task<ReadResult> storeRead();
    // Writes the token with this store's origin.
    QCoro::Task<StoreResult> storeWrite(const QString &token);
    QCoro::Task<StoreResult> storeDelete();
    QCoro::Task<> removeFromPrefs();
    QCoro::Task<> setRevoked(bool revoked);

    LocalStorageService &m_prefs;
    QString m_serviceName;
    QString m_origin;
    // The token of this run while it is not (yet) in the credential store.
    std::optional<QString> m_runToken;
    // Bumped by every write and delete, so a slower operation can tell that
    // a newer one has happened since it started.
    quint64 m_generation = 0;
};
