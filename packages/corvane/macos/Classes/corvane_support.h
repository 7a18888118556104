#pragma once

// Small pure pieces of the plug-in: argument checks, the statistics
// arithmetic, the controller reply, the network-service listing, the
// executable search and the private configuration file.

#include "corvane_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace corvane {

inline constexpr qint64 kDefaultProxyPort = 10808;
inline constexpr qint64 kDefaultClashApiPort = 19090;

// An integer from 1 to 65535 is used unchanged; anything else (absent, not an
// integer, out of range) gives the fallback.
CORVANE_EXPORT qint64 validatedPort(const QVariant &value, qint64 fallback);

// a - b, held at the ends of the 64-bit range instead of overflowing.
CORVANE_EXPORT qint64 saturatingSub(qint64 a, qint64 b);

struct ControllerTotals
{
    qint64 upload = 0;
    qint64 download = 0;
};

// The totals of a controller reply to GET /connections; none when the body is
// empty, not JSON or not an object. A field that is absent or not an integer
// within the 64-bit range counts as 0.
CORVANE_EXPORT std::optional<ControllerTotals> parseControllerTotals(const QByteArray &body);

// The traffic counters of one connection and the arithmetic of one poll.
struct CORVANE_EXPORT StatsCounters
{
    qint64 totalUpload = 0;
    qint64 totalDownload = 0;
    qint64 lastUpload = 0;
    qint64 lastDownload = 0;

    struct Speeds
    {
        qint64 upload = 0;
        qint64 download = 0;
    };
    // Takes the new totals (the current ones when the poll got none) and
    // returns the speeds since the previous poll.
    Speeds apply(const std::optional<ControllerTotals> &totals);
    Speeds latestSpeeds() const;
    void reset() { *this = StatsCounters(); }
};

// Strict UTF-8: none when the bytes are not valid UTF-8.
CORVANE_EXPORT std::optional<QString> decodeUtf8(const QByteArray &bytes);

// The enabled services of a "-listallnetworkservices" listing: trimmed,
// non-empty lines that neither start with "*" (disabled) nor contain
// "denotes" (the legend line), in order.
CORVANE_EXPORT QStringList parseServiceListing(const QString &text);

// One proxy setting as "-getwebproxy" and its siblings print it.
struct ProxySetting
{
    bool enabled = false;
    QString server;
    qint64 port = 0;
};
CORVANE_EXPORT ProxySetting parseProxySetting(const QString &text);

// The first line of the version output, trimmed.
CORVANE_EXPORT QString firstLine(const QString &text);

// The host's resource folder: the bundle's Contents/Resources when the
// executable sits in an application bundle (X.app/Contents/MacOS), else the
// executable's own folder.
CORVANE_EXPORT QString hostResourceDirectory(const QString &applicationDir);

// Where the core is looked for, in order: the host's resources,
// /usr/local/bin, /opt/homebrew/bin, ~/.local/bin.
CORVANE_EXPORT QStringList singboxCandidates(const QString &resourceDir, const QString &homeDir);
// The first candidate that exists, else the /usr/local/bin path.
CORVANE_EXPORT QString firstExisting(const QStringList &candidates);

// The per-user private folder for the configuration file: a "palvenor"
// folder in $XDG_RUNTIME_DIR, else "palvenor-<uid>" in the temporary folder.
CORVANE_EXPORT QString defaultPrivateDirectory();

// Makes sure dir exists as a real folder owned by this user with mode 0700
// (creating it when missing); returns an error text otherwise.
CORVANE_EXPORT std::optional<QString> ensurePrivateDirectory(const QString &dir);

// Writes the bytes to path atomically: a new 0600 file in the same folder,
// written and flushed, then renamed over the target. Returns an error text
// on failure; the target is then untouched.
CORVANE_EXPORT std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes);

} // namespace corvane
