// The decisions and formatters of the Palvenor tab shell and home screen, as
// plain functions over the values the state holders publish, and the QML
// singleton that hands them to the screens.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

class Clock;

namespace palvenor {

// The status colours the skin's screens share.
inline constexpr QRgb kGreen = 0xFF3BE38F;
inline constexpr QRgb kYellow = 0xFFF2C94C;
inline constexpr QRgb kRed = 0xFFFF6B7D;
inline constexpr QRgb kMutedGrey = 0xFF64748B;

// An integer field of a panel map as the screens receive it: absent, null and
// values that are not numbers give none; a fractional number is truncated.
std::optional<qint64> integerField(const QVariant &value);
std::optional<qint64> integerField(const QVariantMap &map, const QString &key);
// A node or subscription map as the screens receive it (a map, or a script
// object); anything else gives an empty map.
QVariantMap mapOf(const QVariant &value);

} // namespace palvenor

// What a tap on the connect button does.
enum class ConnectTap { OpenPlans, Disconnect, AskForNode, Connect };

class PalvenorHomeLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PalvenorHomeLogic(QObject *parent = nullptr);

    // The tab paths of the shell, in bar order.
    static const QStringList &tabRoutes();
    // The bar index of a path, or -1 for a path that is not a tab.
    static int tabIndexOf(const QString &path);

    // The plan test of the connect button: the user state is loaded, it has a
    // subscription with a plan id above 0, and that subscription has not
    // expired. A subscription without an expiry (absent, or not above 0)
    // never expires, as the connection holder counts it.
    static bool hasActivePlan(const QString &userKind, const QVariant &subscribeInfo, qint64 nowMsecs);

    // The tap table, first rule that holds wins: no plan and not connected
    // opens the plans; connected disconnects; no selected node asks for one;
    // otherwise connect (also while connecting or disconnecting).
    static ConnectTap connectTap(bool activePlan, const QString &vpnStatus, const QString &nodeKind,
                                 const QVariant &selectedServer);

    // "1023 B/s", "1.0 KB/s", "1.0 MB/s".
    static QString formatSpeed(qint64 bytesPerSecond);

    // Below 500 units of height the home screen uses its compact layout; a
    // height that is not a number is not below.
    static bool isCompact(double availableHeight);

    // The server card's latency line: "Timeout" for a failed probe, else the
    // number and "ms"; green below 50, yellow below 150, red otherwise and
    // for a failed probe. Empty text for a node never probed.
    static QString cardLatencyText(const QVariant &latency);
    static QColor cardLatencyColor(const QVariant &latency);

    // For QML.
    Q_INVOKABLE int tabIndex(const QString &path) const { return tabIndexOf(path); }
    Q_INVOKABLE QString tabRoute(int index) const;
    Q_INVOKABLE bool activePlan(const QString &userKind, const QVariant &subscribeInfo) const;
    // "plans", "disconnect", "selectNode" or "connect".
    Q_INVOKABLE QString tapAction(bool activePlan, const QString &vpnStatus, const QString &nodeKind,
                                  const QVariant &selectedServer) const;
    Q_INVOKABLE QString speed(double bytesPerSecond) const;
    Q_INVOKABLE bool compact(double availableHeight) const { return isCompact(availableHeight); }
    Q_INVOKABLE QString latencyText(const QVariant &latency) const { return cardLatencyText(latency); }
    Q_INVOKABLE QColor latencyColor(const QVariant &latency) const { return cardLatencyColor(latency); }
    Q_INVOKABLE QString connectionTime(double seconds) const;
    // The text key of a connection status and of the button's label.
    Q_INVOKABLE QString statusKey(const QString &vpnStatus) const;
    Q_INVOKABLE QString buttonLabel(const QString &vpnStatus) const;
    // The header's title: the brand's short name in capitals.
    Q_INVOKABLE QString brandTitle() const;

    // The clock behind the plan test; the system's unless a test sets one.
    // The clock must outlive its use.
    static void setClock(const Clock *clock);

private:
    static const Clock &clock();
};

QString toText(ConnectTap tap);
