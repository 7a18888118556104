// The preference store: typed values (text, integer, text list) in a JSON
// file that only the user can read. The repositories keep their caches and
// favourites here; the language, theme, currency and proxy-mode owners read
// and write their own keys through the same service.
#pragma once

#include <QCoroTask>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class LocalStorageService
{
public:
    // Cache and favourite keys kept through this service.
    static constexpr auto kUserInfo = "user_info";
    static constexpr auto kSubscribeInfo = "subscribe_info";
    static constexpr auto kServerList = "server_list";
    static constexpr auto kLastServer = "last_server";
    static constexpr auto kFavoriteServers = "favorite_servers";

    // `filePath` empty: "preferences.json" in the app's configuration folder.
    explicit LocalStorageService(QString filePath = {});
    ~LocalStorageService();
    LocalStorageService(const LocalStorageService &) = delete;
    LocalStorageService &operator=(const LocalStorageService &) = delete;

    // Creates the folder (0700) and the file (0600) when missing, tightens
    // them when they exist, and opens the store. Await before any other call.
    QCoro::Task<> init();
    bool isReady() const { return m_prefs != nullptr; }
    QString filePath() const { return m_filePath; }

    // Reads come from the store's memory copy. A value of another kind than
    // the one asked for reads as absent.
    std::optional<QString> getString(const QString &key) const;
    std::optional<QStringList> getStringList(const QString &key) const;
    std::optional<qint64> getInt(const QString &key) const;
    bool contains(const QString &key) const;

    // Writes go to the file at once; the flag says whether that worked.
    QCoro::Task<bool> setString(const QString &key, const QString &value);
    QCoro::Task<bool> setStringList(const QString &key, const QStringList &value);
    QCoro::Task<bool> setInt(const QString &key, qint64 value);
    QCoro::Task<bool> remove(const QString &key);

    // The QSettings format that keeps value kinds apart in JSON.
    static QSettings::Format jsonFormat();

private:
    bool write(const QString &key, const QVariant &value);
    bool commit();

    QString m_filePath;
    std::unique_ptr<QSettings> m_prefs;
};
