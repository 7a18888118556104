// One proxy node ("/api/v1/user/server/fetch"), plus two client-side fields
// (the last measured latency and the favourite flag) that never travel to or
// from the panel and are not written to the stored copies.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct ServerModel
{
    std::optional<qint64> id;
    std::optional<QStringList> groupId; // see fromJson
    std::optional<QString> name;
    std::optional<qint64> parentId;
    std::optional<QString> host;
    std::optional<qint64> port;
    std::optional<qint64> serverPort;
    std::optional<QString> cipher;
    std::optional<QString> rate; // decimal text, e.g. "1.5"
    std::optional<QStringList> tags;
    std::optional<QString> network;
    std::optional<QJsonObject> networkSettings;
    std::optional<QString> tls;
    std::optional<QJsonObject> tlsSettings;
    std::optional<QString> flow;
    std::optional<QString> protocol;
    std::optional<QJsonObject> protocolSettings;
    std::optional<QJsonObject> obfsSettings;
    std::optional<qint64> createdAt;
    std::optional<qint64> updatedAt;
    std::optional<qint64> sort;
    std::optional<qint64> show;
    std::optional<QString> type;

    // Client side only.
    std::optional<qint64> latency; // ms; -1 after a failed probe; absent before any
    bool isFavorite = false;

    // "group_id" is read leniently: a list gives the text form of each element
    // (numbers as decimal texts); anything else gives no groups. Every other
    // field follows the common rules; latency is absent, isFavorite false.
    static ServerModel fromJson(const QJsonObject &json);
    // The 23 panel keys; never the two client-side fields.
    // Every field under its key, in table order.
    template <class Visitor>
    void visitFields(Visitor &&visit) const
    {
        visit("id", id);
        visit("group_id", groupId);
        visit("name", name);
        visit("parent_id", parentId);
        visit("host", host);
        visit("port", port);
        visit("server_port", serverPort);
        visit("cipher", cipher);
        visit("rate", rate);
        visit("tags", tags);
        visit("network", network);
        visit("network_settings", networkSettings);
        visit("tls", tls);
        visit("tls_settings", tlsSettings);
        visit("flow", flow);
        visit("protocol", protocol);
        visit("protocol_settings", protocolSettings);
        visit("obfs_settings", obfsSettings);
        visit("created_at", createdAt);
        visit("updated_at", updatedAt);
        visit("sort", sort);
        visit("show", show);
        visit("type", type);
    }
    QJsonObject toJson() const;

    static QList<ServerModel> listFromJson(const QJsonArray &array);
    static QJsonArray listToJson(const QList<ServerModel> &servers);
    // The stored "server_list" form: the records' encoder maps as one compact
    // JSON array text, written straight from the records.
    static QByteArray listToJsonText(const QList<ServerModel> &servers);

    // Only these two can change on a copy; latency cannot go back to absent.
    struct Changes
    {
        std::optional<bool> isFavorite = std::nullopt;
        std::optional<qint64> latency = std::nullopt;
    };
    // server.copyWith({.latency = 120})
    ServerModel copyWith(const Changes &changes) const;

    // The rate text followed by "x"; "1x" without a rate.
    QString rateDisplay() const;

    static std::optional<QStringList> _parseGroupId(const QJsonValue &value);

    bool operator==(const ServerModel &) const = default;
};
