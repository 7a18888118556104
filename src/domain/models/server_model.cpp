/*
 * Decodes proxy nodes from panel JSON, singly or as lists, and encodes them again through the
 * field visitor in the header. Decoding also shortens the two texts shown in node lists, so what
 * is encoded later is the shortened form. Favourite state and latency stay out of this path and
 * are set on a copy through copyWith.
 */
#include "domain/models/server_model.h"

#include "core/utils/json_fields.h"
#include "core/utils/panel_text.h"

namespace jf = jsonfields;

// No groups and an empty group list are different results: a missing key or a non-array gives
// nullopt, while [] gives a present, empty list. An array such as [1, "2"] gives the texts "1" and
// "2".
std::optional<QStringList> ServerModel::_parseGroupId(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    QStringList groups;
    groups.reserve(array.size());
    for (const QJsonValue &element : array)
        groups.append(jf::textForm(element));
    return groups;
}

ServerModel ServerModel::fromJson(const QJsonObject &json)
{
    ServerModel m;
    m.id = jf::integer(json, "id");
    m.groupId = _parseGroupId(json.value(QLatin1String("group_id")));
    m.name = jf::text(json, "name");
    m.parentId = jf::integer(json, "parent_id");
    m.host = jf::text(json, "host");
    m.port = jf::integer(json, "port");
    m.serverPort = jf::integer(json, "server_port");
    m.cipher = jf::text(json, "cipher");
    m.rate = jf::text(json, "rate");
    m.tags = jf::textList(json, "tags");
    m.network = jf::text(json, "network");
    m.networkSettings = jf::map(json, "network_settings");
    m.tls = jf::text(json, "tls");
    m.tlsSettings = jf::map(json, "tls_settings");
    m.flow = jf::text(json, "flow");
    m.protocol = jf::text(json, "protocol");
    m.protocolSettings = jf::map(json, "protocol_settings");
    m.obfsSettings = jf::map(json, "obfs_settings");
    m.createdAt = jf::integer(json, "created_at");
    m.updatedAt = jf::integer(json, "updated_at");
    m.sort = jf::integer(json, "sort");
    m.show = jf::integer(json, "show");
    m.type = jf::text(json, "type");
    // The two short texts the node lists show as they are (the rate badge and
    // the protocol label) are cut as every panel text is.
    for (std::optional<QString> *shown : {&m.rate, &m.type}) {
        // The pointers refer to the record's own fields, so the cut happens in place. An absent
        // text is skipped, since dereferencing an empty optional is undefined, and it stays
        // absent.
        if (*shown)
            *shown = paneltext::cut(**shown, paneltext::kLineLimit);
    }
    return m;
}

QJsonObject ServerModel::toJson() const
{
    return jf::toObject(*this);
}

QList<ServerModel> ServerModel::listFromJson(const QJsonArray &array)
{
    return jf::decodeList<ServerModel>(array);
}

QJsonArray ServerModel::listToJson(const QList<ServerModel> &servers)
{
    return jf::encodeList(servers);
}

QByteArray ServerModel::listToJsonText(const QList<ServerModel> &servers)
{
    return jf::listToJsonText(servers, 640);
}

ServerModel ServerModel::copyWith(const Changes &changes) const
{
    // Starting from a full copy keeps whatever the caller did not name.
    ServerModel copy = *this;
    // This tests whether a change was given, not its value, so {.isFavorite = false} does clear
    // the flag.
    if (changes.isFavorite)
        copy.isFavorite = *changes.isFavorite;
    if (changes.latency)
        copy.latency = *changes.latency;
    return copy;
}

QString ServerModel::rateDisplay() const
{
    // The rate is used as text and never parsed, so "1.5" gives "1.5x" and "2.0" keeps its zero.
    return (rate ? *rate : QStringLiteral("1")) + QLatin1Char('x');
}
