/*
 * Helpers without shared state that check and parse outside input and prepare files on disk.
 * Values from calls, the controller's JSON and tool output are turned into plain types, with a
 * fallback, zero or nullopt when they don't fit. The counters turn successive totals into
 * differences. The path helpers only compute names or look for files; the two that write to disk
 * return nullopt on success and an error text on failure, the reverse of the parsers, where
 * nullopt means no result.
 */
#include "corvane_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringDecoder>

#include <cerrno>
#include <cmath>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

QString errnoText(int error)
{
    return qt_error_string(error);
}

// Returns 0 for a missing key, a non-number, a fraction such as 1.5 or a value outside qint64.
qint64 integerField(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return 0;
    // Integers are taken as such first, because a double cannot hold every integer above 2^53
    // exactly.
    const QVariant asVariant = value.toVariant();
    if (asVariant.typeId() == QMetaType::LongLong)
        return asVariant.toLongLong();
    const double d = value.toDouble();
    // 2^63 is exactly representable; qint64 holds [-2^63, 2^63).
    constexpr double kLimit = 9223372036854775808.0;
    // The range check must precede the cast: converting an out-of-range double to an integer is
    // undefined.
    if (!std::isfinite(d) || std::trunc(d) != d || d < -kLimit || d >= kLimit)
        return 0;
    return qint64(d);
}

} // namespace

// Only integer variants count, so the string "8080" or a double gives the fallback, as do 0 and
// 65536. The fallback itself is not checked.
qint64 validatedPort(const QVariant &value, qint64 fallback)
{
    const int type = value.typeId();
    if (type != QMetaType::Int && type != QMetaType::LongLong)
        return fallback;
    const qint64 port = value.toLongLong();
    return (port >= 1 && port <= 65535) ? port : fallback;
}

// Subtraction overflows only when the signs differ, so the sign of b tells the direction: the
// largest qint64 minus -1 stays at the largest.
qint64 saturatingSub(qint64 a, qint64 b)
{
    qint64 result = 0;
    if (!__builtin_sub_overflow(a, b, &result))
        return result;
    return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// An object without the two fields, such as {}, still yields totals of 0; nullopt is kept for a
// body that is empty, malformed or not an object.
std::optional<ControllerTotals> parseControllerTotals(const QByteArray &body)
{
    if (body.isEmpty())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject object = doc.object();
    ControllerTotals totals;
    totals.upload = integerField(object, QStringLiteral("uploadTotal"));
    totals.download = integerField(object, QStringLiteral("downloadTotal"));
    return totals;
}

// Speeds are differences between calls, not divided by time. From a total of 1000, a reading of
// 1500 gives 500; a following nullopt repeats 1500 and gives 0.
StatsCounters::Speeds StatsCounters::apply(const std::optional<ControllerTotals> &totals)
{
    const qint64 upload = totals ? totals->upload : totalUpload;
    const qint64 download = totals ? totals->download : totalDownload;
    Speeds speeds{saturatingSub(upload, totalUpload), saturatingSub(download, totalDownload)};
    // The old totals must be saved before they are overwritten, since latestSpeeds subtracts this
    // pair.
    lastUpload = totalUpload;
    lastDownload = totalDownload;
    totalUpload = upload;
    totalDownload = download;
    return speeds;
}

StatsCounters::Speeds StatsCounters::latestSpeeds() const
{
    return Speeds{saturatingSub(totalUpload, lastUpload), saturatingSub(totalDownload, lastDownload)};
}

std::optional<QString> decodeUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QStringList parseServiceListing(const QString &text)
{
    QStringList services;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        // Skips the explanatory header, which contains "denotes", and disabled services, which
        // networksetup marks with a leading asterisk.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('*')) || trimmed.contains(QLatin1String("denotes")))
            continue;
        services.append(trimmed);
    }
    return services;
}

ProxySetting parseProxySetting(const QString &text)
{
    ProxySetting setting;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Splitting at the first colon keeps later ones in the value: "Server: ::1" gives "::1".
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        // Keys must match whole, so "Authenticated Proxy Enabled" does not touch the enabled flag.
        if (key == QLatin1String("Enabled"))
            setting.enabled = value == QLatin1String("Yes");
        else if (key == QLatin1String("Server"))
            setting.server = value;
        else if (key == QLatin1String("Port"))
            setting.port = value.toLongLong();
    }
    return setting;
}

QString hostResourceDirectory(const QString &applicationDir)
{
    // Cleaning drops a trailing slash, which would defeat the suffix test.
    // "/Applications/A.app/Contents/MacOS" becomes "/Applications/A.app/Contents/Resources"; a
    // path outside a bundle comes back cleaned.
    const QString cleaned = QDir::cleanPath(applicationDir);
    if (cleaned.endsWith(QLatin1String(".app/Contents/MacOS")))
        return QDir::cleanPath(cleaned + QStringLiteral("/../Resources"));
    return cleaned;
}

QString firstLine(const QString &text)
{
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// The order is the priority, as firstExisting takes the first hit. An empty resource folder is
// left out, or it would name "/sing-box" at the root.
QStringList singboxCandidates(const QString &resourceDir, const QString &homeDir)
{
    QStringList candidates;
    if (!resourceDir.isEmpty())
        candidates.append(resourceDir + QStringLiteral("/sing-box"));
    candidates.append(QStringLiteral("/usr/local/bin/sing-box"));
    candidates.append(QStringLiteral("/opt/homebrew/bin/sing-box"));
    candidates.append(homeDir + QStringLiteral("/.local/bin/sing-box"));
    return candidates;
}

QString firstExisting(const QStringList &candidates)
{
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    // The result is never empty, but this path may not exist.
    return QStringLiteral("/usr/local/bin/sing-box");
}

QString defaultPrivateDirectory()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime + QStringLiteral("/palvenor");
    // The user id keeps the folders of different users apart in a shared temporary directory.
    return QDir::tempPath() + QStringLiteral("/palvenor-%1").arg(::geteuid());
}

std::optional<QString> ensurePrivateDirectory(const QString &dir)
{
    const QByteArray native = QFile::encodeName(dir);
    struct stat st
    {};
    if (::lstat(native.constData(), &st) != 0) {
        if (errno != ENOENT)
            return QStringLiteral("Cannot use the folder %1: %2").arg(dir, errnoText(errno));
        // Creates one level only, so the parent must exist. EEXIST means another process got there
        // first; the second lstat puts that entry through the same checks.
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return QStringLiteral("Cannot create the folder %1: %2").arg(dir, errnoText(errno));
        if (::lstat(native.constData(), &st) != 0)
            return QStringLiteral("Cannot use the folder %1: %2").arg(dir, errnoText(errno));
    }
    // lstat: a symbolic link planted in place of the folder is refused.
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("Cannot use the folder %1: it is not a folder").arg(dir);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("Cannot use the folder %1: it belongs to another user").arg(dir);
    // The mask includes the setuid, setgid and sticky bits, so the mode must be exactly 0700.
    if ((st.st_mode & 07777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return QStringLiteral("Cannot make the folder %1 private: %2").arg(dir, errnoText(errno));
    return std::nullopt;
}

std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    // The temporary file sits beside the target because rename is atomic only within one file
    // system. mkostemp writes the real name into this buffer, which the later unlink and rename
    // use.
    QByteArray tmpl = QFile::encodeName(path) + ".XXXXXX";
    // mkostemp creates the file with mode 0600 before anything is written.
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0)
        return QStringLiteral("Cannot create a file next to %1: %2").arg(path, errnoText(errno));

    const auto fail = [&](const QString &what) {
        // Saved first, since close and unlink may change errno.
        const int error = errno;
        ::close(fd);
        ::unlink(tmpl.constData());
        return std::optional<QString>(QStringLiteral("%1 %2: %3").arg(what, path, errnoText(error)));
    };

    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(QStringLiteral("Cannot write"));
        }
        // write may accept fewer bytes than asked, so the loop goes on from there.
        written += n;
    }
    if (::fchmod(fd, 0600) != 0)
        return fail(QStringLiteral("Cannot set the permissions of"));
    // Flushed before the rename, so the final name is not given to data that has yet to reach the
    // disk.
    if (::fsync(fd) != 0)
        return fail(QStringLiteral("Cannot flush"));
    // Not routed through fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tmpl.constData());
        return QStringLiteral("Cannot write %1: %2").arg(path, errnoText(error));
    }
    if (::rename(tmpl.constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        ::unlink(tmpl.constData());
        return QStringLiteral("Cannot replace %1: %2").arg(path, errnoText(error));
    }
    return std::nullopt;
}

} // namespace corvane
