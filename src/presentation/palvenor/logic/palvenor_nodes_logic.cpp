#include "palvenor_nodes_logic.h"

#include "palvenor_home_logic.h"

#include <optional>

namespace {

QVariantMap asMap(const QVariant &value)
{
    return palvenor::mapOf(value);
}

std::optional<qint64> idOf(const QVariant &server)
{
    return palvenor::integerField(asMap(server), QStringLiteral("id"));
}

// A text field that is present and is a text.
std::optional<QString> textField(const QVariant &server, const QString &key)
{
    const QVariant value = asMap(server).value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

const QString kUnknown = QStringLiteral("Unknown");

} // namespace

PalvenorNodesLogic::PalvenorNodesLogic(QObject *parent) : QObject(parent) {}

bool PalvenorNodesLogic::hasLatency(const QVariant &latency)
{
    return palvenor::integerField(latency).has_value();
}

QString PalvenorNodesLogic::latencyTextOf(const QVariant &latency)
{
    const std::optional<qint64> value = palvenor::integerField(latency);
    if (!value)
        return {};
    if (*value < 0)
        return QStringLiteral("Timeout");
    return QString::number(*value) + QStringLiteral("ms");
}

QColor PalvenorNodesLogic::latencyColorOf(const QVariant &latency)
{
    const std::optional<qint64> value = palvenor::integerField(latency);
    if (!value || *value < 0 || *value >= 300)
        return QColor::fromRgba(palvenor::kRed);
    if (*value < 100)
        return QColor::fromRgba(palvenor::kGreen);
    return QColor::fromRgba(palvenor::kYellow);
}

bool PalvenorNodesLogic::rowTapReconnects(const QString &vpnStatus, const QVariant &vpnServer,
                                          const QVariant &rowServer)
{
    return vpnStatus == QLatin1String("connected") && idOf(vpnServer) != idOf(rowServer);
}

bool PalvenorNodesLogic::starTapToggles(const QVariant &rowServer)
{
    return idOf(rowServer).has_value();
}

bool PalvenorNodesLogic::sameNode(const QVariant &a, const QVariant &b)
{
    const std::optional<qint64> first = idOf(a);
    return first.has_value() && first == idOf(b);
}

QString PalvenorNodesLogic::titleOf(const QVariant &server)
{
    return textField(server, QStringLiteral("name")).value_or(kUnknown);
}

QString PalvenorNodesLogic::subtitleOf(const QVariant &server)
{
    const std::optional<QString> type = textField(server, QStringLiteral("type"));
    return type ? type->toUpper() : kUnknown;
}

bool PalvenorNodesLogic::showsRateBadge(const QVariant &server)
{
    const std::optional<QString> rate = textField(server, QStringLiteral("rate"));
    return rate && *rate != QLatin1String("1");
}

QString PalvenorNodesLogic::rateBadgeOf(const QVariant &server)
{
    return textField(server, QStringLiteral("rate")).value_or(QStringLiteral("1")) + QLatin1Char('x');
}

bool PalvenorNodesLogic::isFavorite(const QVariant &server) const
{
    return asMap(server).value(QStringLiteral("is_favorite")).toBool();
}

QVariant PalvenorNodesLogic::serverId(const QVariant &server) const
{
    const std::optional<qint64> id = idOf(server);
    return id ? QVariant(*id) : QVariant();
}
