// The decisions and formatters of the Palvenor tab shell and home screen, as
// plain functions over the typed records and values the state holders
// publish, and the QML singleton that hands them to the screens.
#pragma once

#include "presentation/holders/node/node_item.h"
#include "presentation/holders/vpn/vpn_bloc.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace palvenor {

// The status colours the skin's screens share.
inline constexpr QRgb kGreen = 0xFF3BE38F;
inline constexpr QRgb kYellow = 0xFFF2C94C;
inline constexpr QRgb kRed = 0xFFFF6B7D;
inline constexpr QRgb kMutedGrey = 0xFF64748B;

// A number from the screen (a property of the holder, a size) as a whole
// number: truncated, kept inside the range; NaN gives 0.
qint64 wholeNumber(double value);

} // namespace palvenor

class PalvenorHomeLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // What a tap on the connect button does (PalvenorHomeLogic.OpenPlans).
    enum class ConnectTap { OpenPlans, Disconnect, AskForNode, Connect };
    Q_ENUM(ConnectTap)

    explicit PalvenorHomeLogic(QObject *parent = nullptr);

    // The tab paths of the shell, in bar order.
    static const QStringList &tabRoutes();
    // The bar index of a path, or -1 for a path that is not a tab.
    static int tabIndexOf(const QString &path);

    // The tap table, first rule that holds wins: no plan (the user holder's
    // plan test) and not connected opens the plans; connected disconnects;
    // no selected node asks for one; otherwise connect (also while
    // connecting or disconnecting).
    static ConnectTap connectTap(bool activePlan, VpnStatus vpnStatus, const std::optional<ServerModel> &selected);

    // "1023 B/s", "1.0 KB/s", "1.0 MB/s".
    static QString formatSpeed(qint64 bytesPerSecond);

    // Below 500 units of height the home screen uses its compact layout; a
    // height that is not a number is not below.
    static bool isCompact(double availableHeight);

    // The server card's latency line: "Timeout" for a failed probe, else the
    // number and "ms"; green below 50, yellow below 150, red otherwise and
    // for a failed probe. Empty text for a node never probed.
    static QString cardLatencyText(std::optional<qint64> latency);
    static QColor cardLatencyColor(std::optional<qint64> latency);

    // For QML.
    Q_INVOKABLE int tabIndex(const QString &path) const { return tabIndexOf(path); }
    Q_INVOKABLE QString tabRoute(int index) const;
    Q_INVOKABLE ConnectTap tapAction(bool activePlan, VpnBloc::Status vpnStatus, const NodeItem &selected) const;
    Q_INVOKABLE QString speed(double bytesPerSecond) const;
    Q_INVOKABLE bool compact(double availableHeight) const { return isCompact(availableHeight); }
    Q_INVOKABLE QString latencyText(const NodeItem &node) const;
    Q_INVOKABLE QColor latencyColor(const NodeItem &node) const;
    Q_INVOKABLE QString connectionTime(double seconds) const;
    // The text key of a connection status and of the button's label.
    Q_INVOKABLE QString statusKey(VpnBloc::Status vpnStatus) const;
    Q_INVOKABLE QString buttonLabel(VpnBloc::Status vpnStatus) const;
    // The header's title: the brand's short name in capitals.
    Q_INVOKABLE QString brandTitle() const;
};

using ConnectTap = PalvenorHomeLogic::ConnectTap;
