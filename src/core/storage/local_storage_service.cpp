/*
 * Keeps typed preferences in one JSON file by giving QSettings its own read and write functions.
 * init() prepares the folder and file and opens the store; the getters and setters use it without
 * a null check, so init() has to come first. Reads compare the type of the stored value with the
 * one asked for, which works because fromJson() rebuilds the types the setters put in. Each change
 * ends in commit(), which brings the file up to date.
 */
#include "core/storage/local_storage_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <cmath>

Q_LOGGING_CATEGORY(lcPrefs, "palvenor.storage.prefs")

namespace {

constexpr QFile::Permissions kFilePermissions = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kDirPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// JSON null ends up as an invalid QVariant, which readJson() drops, so such a key reads as absent.
QVariant fromJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        // Integers come back as integers, fractions as doubles.
        const QVariant v = value.toVariant();
        if (v.typeId() == QMetaType::LongLong)
            return v;
        const double d = value.toDouble();
        // A whole number that arrives as a double, say 1000.0, becomes the integer 1000 that
        // getInt() accepts. The limit stays below 2^53 (about 9.007e15), up to which a double
        // holds whole numbers exactly.
        if (std::trunc(d) == d && std::abs(d) < 9.0e15)
            return static_cast<qlonglong>(d);
        return d;
    }
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        QStringList texts;
        // An empty array leaves this true and comes back as an empty QStringList, so a saved empty
        // list is still found by getStringList(); ["a", 1] becomes a QVariantList, which reads as
        // absent there.
        bool allTexts = true;
        for (const QJsonValue &e : array) {
            if (!e.isString()) {
                allTexts = false;
                break;
            }
            texts << e.toString();
        }
        if (allTexts)
            return texts;
        QVariantList list;
        for (const QJsonValue &e : array)
            list << fromJson(e);
        return list;
    }
    case QJsonValue::Object:
        return value.toObject().toVariantMap();
    default:
        return {};
    }
}

bool readJson(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray data = device.readAll();
    // init() creates a zero-length file, which has to count as an empty store and not as broken
    // JSON.
    if (data.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QVariant v = fromJson(it.value());
        if (v.isValid())
            map.insert(it.key(), v);
    }
    return true;
}

bool writeJson(QIODevice &device, const QSettings::SettingsMap &map)
{
    QJsonObject object;
    for (auto it = map.begin(); it != map.end(); ++it)
        object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    const QByteArray data = QJsonDocument(object).toJson(QJsonDocument::Indented);
    return device.write(data) == data.size();
}

QString defaultFilePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("preferences.json"));
}

} // namespace

LocalStorageService::LocalStorageService(QString filePath)
    : m_filePath(filePath.isEmpty() ? defaultFilePath() : std::move(filePath))
{
}

LocalStorageService::~LocalStorageService() = default;

QSettings::Format LocalStorageService::jsonFormat()
{
    // The static registers the format once; each further registration would take another of the
    // few custom format slots QSettings has.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson, Qt::CaseSensitive);
    return format;
}

QCoro::Task<> LocalStorageService::init()
{
    if (m_prefs)
        co_return;
    const QFileInfo info(m_filePath);
    QDir dir = info.absoluteDir();
    // The file holds the account's UUID and node credentials: user only.
    if (!dir.exists() && !dir.mkpath(QStringLiteral(".")))
        qCWarning(lcPrefs) << "cannot create the preference folder" << dir.path();
    QFile::setPermissions(dir.path(), kDirPermissions);
    if (!info.exists()) {
        QFile file(m_filePath);
        // NewOnly refuses a file that appeared after the check instead of truncating it, and the
        // mode applies from creation on.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kFilePermissions))
            qCWarning(lcPrefs) << "cannot create the preference file" << m_filePath;
    }
    QFile::setPermissions(m_filePath, kFilePermissions);
    m_prefs = std::make_unique<QSettings>(m_filePath, jsonFormat());
    m_prefs->setFallbacksEnabled(false);
    if (m_prefs->status() == QSettings::FormatError)
        qCWarning(lcPrefs) << "the preference file is not valid JSON; starting empty";
    co_return;
}

std::optional<QString> LocalStorageService::getString(const QString &key) const
{
    // A missing key gives an invalid QVariant, which fails the type check just as another kind
    // does; the number 1 is not turned into "1".
    const QVariant v = m_prefs->value(key);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

std::optional<QStringList> LocalStorageService::getStringList(const QString &key) const
{
    const QVariant v = m_prefs->value(key);
    if (v.typeId() != QMetaType::QStringList)
        return std::nullopt;
    return v.toStringList();
}

std::optional<qint64> LocalStorageService::getInt(const QString &key) const
{
    const QVariant v = m_prefs->value(key);
    if (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int)
        return std::nullopt;
    return v.toLongLong();
}

bool LocalStorageService::contains(const QString &key) const
{
    return m_prefs->contains(key);
}

// setValue() and remove() change the memory copy; sync() carries that to the file, and status()
// tells whether an error is recorded.
bool LocalStorageService::commit()
{
    m_prefs->sync();
    // QSettings writes through a temporary file; keep the result user-only.
    QFile::setPermissions(m_filePath, kFilePermissions);
    return m_prefs->status() == QSettings::NoError;
}

bool LocalStorageService::write(const QString &key, const QVariant &value)
{
    m_prefs->setValue(key, value);
    return commit();
}

QCoro::Task<bool> LocalStorageService::setString(const QString &key, const QString &value)
{
    co_return write(key, value);
}

QCoro::Task<bool> LocalStorageService::setStringList(const QString &key, const QStringList &value)
{
    co_return write(key, value);
}

QCoro::Task<bool> LocalStorageService::setInt(const QString &key, qint64 value)
{
    // Stored as qlonglong, one of the two types getInt() accepts, so the value reads back before
    // and after a reload.
    co_return write(key, QVariant::fromValue<qlonglong>(value));
}

QCoro::Task<bool> LocalStorageService::remove(const QString &key)
{
    // QSettings also removes the keys below this one: removing "a" drops "a/b" too.
    m_prefs->remove(key);
    co_return commit();
}
