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
// Sign-out revokes the token before it asks the store to delete it: a flag in
// the preference store names the revoked token by a salted SHA-256 digest
// (never the token), or, when this run never saw the token, revokes whatever
// token is found. No answer of a credential store proves the token gone: a
// locked keyring reports an item it cannot reach as deleted and reads it as
// not found, and the store that answers at one start (a wallet, a keyring,
// another program holding the Secret Service's name) need not be the one that
// holds the token at the next. So the flag stands until a sign-in ends it:
// a sign-in whose token the store takes, a sign-in that gets back the very
// token the flag names (the user signed in with it again, so it is valid even
// where the store cannot take the write), or a read of the store that finds a
// token the flag does not name (a later sign-in's).
//
// While the flag stands, reads answer none at once (only a sign-in of this
// run, kept in memory, is served) and start an attempt in the background, one
// at a time, to delete the revoked token from whichever store answers: a
// revoked token found there is deleted, never returned or sent. Start-up
// starts one too, without waiting for it, so an unresponsive store never
// holds the window.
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
    // Removes the token; removing an absent token is no error. The token
    // stays revoked until a sign-in ends it (see the top).
    QCoro::Task<> deleteToken();
    // Removes the token only while the stored token is still `expected`;
    // returns whether it removed it. Used when a request that carried
    // `expected` finds its sign-in expired, so a newer sign-in is left alone.
    // A request that carried no token revokes nothing: an absent or empty
    // `expected` removes nothing.
    QCoro::Task<bool> deleteTokenIf(std::optional<QString> expected);

    // Whether a sign-out's revocation stands (until a sign-in ends it).
    static bool isTokenRevoked(const LocalStorageService &prefs);
    // One attempt to delete a revoked token from the credential store
    // (nothing when none is revoked), or a wait for the attempt already under
    // way. The revocation stands either way.
    QCoro::Task<> sweepRevokedToken();

    LocalStorageService &_prefs() const { return m_prefs; }
    QString serviceName() const { return m_serviceName; }

signals:
    // An attempt to delete a revoked token has ended, whatever it found.
    void sweepEnded();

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
    // Revokes the token of this run when one is known, else any token.
    QCoro::Task<> setRevoked();
    QCoro::Task<> clearRevoked();
    // One attempt to delete a revoked token; see the comment at the top.
    QCoro::Task<> sweep();
    // The salted digest of a token, with this run's salt.
    QByteArray digestOf(const QString &token) const;
    void remember(const QString &token) { m_knownDigest = digestOf(token); }

    LocalStorageService &m_prefs;
    QString m_serviceName;
    QString m_origin;
    // The token of this run while it is not (yet) in the credential store.
    std::optional<QString> m_runToken;
    // Bumped by every write and delete, so a slower operation can tell that
    // a newer one has happened since it started.
    quint64 m_generation = 0;
    // The digest of the token this run last read or wrote (the token itself
    // is not kept), so that a sign-out names it even when the store cannot
    // be read back then; m_salt is this run's salt for it.
    QByteArray m_salt;
    std::optional<QByteArray> m_knownDigest;
    // An attempt to delete a revoked token is under way.
    bool m_sweeping = false;
};
