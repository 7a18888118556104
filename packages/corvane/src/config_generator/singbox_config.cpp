/*
 * Turns the configuration records into JSON, from the top-level document down to single rules.
 * SingboxConfig::toJson calls toJson on its sections, which call it on the records they hold, and
 * toJsonString then writes the finished tree as text. Json is an ordered type, so the order of the
 * assignments is the order of members in the output. Optional parts are left out rather than
 * written as null. None of these functions checks or changes the records, so ranges and matching
 * tags have to be right before they run.
 */
#include "config_generator/singbox_config.h"

namespace corvane {

namespace {

// Starting from Json::array() makes an empty input come out as [], where a default-constructed
// Json would come out as null.
Json stringList(const std::vector<std::string> &items)
{
    Json list = Json::array();
    for (const auto &item : items)
        list.push_back(item);
    return list;
}

// Shared tail of the VMess, VLESS and Trojan outbounds. It takes the object by value so that
// callers can move theirs in, and puts "tls" and "transport" after the protocol's own members. An
// empty optional or a null pointer leaves its key out.
Json tlsAndTransport(Json json, const std::optional<TlsConfig> &tls, const TransportPtr &transport)
{
    if (tls)
        json["tls"] = tls->toJson();
    if (transport)
        json["transport"] = transport->toJson();
    return json;
}

} // namespace

// The false argument turns off ASCII escaping, so a non-Latin server name stays readable in the
// output. With the replace handler, an invalid byte sequence becomes U+FFFD, where the library's
// default handler would throw.
std::string toIndentedJson(const Json &value)
{
    // Invalid UTF-8 cannot come from QString-built records, but a record built
    // by hand must never make serialisation throw: replace such bytes.
    return value.dump(2, ' ', false, nlohmann::detail::error_handler_t::replace);
}

Json LogConfig::toJson() const
{
    Json json = Json::object();
    json["level"] = level;
    json["disabled"] = disabled;
    json["timestamp"] = timestamp;
    return json;
}

Json DnsServerConfig::toJson() const
{
    Json json = Json::object();
    json["type"] = type;
    json["tag"] = tag;
    json["server"] = server;
    // Without this key the server is dialled directly, which is what the local resolver relies on.
    if (detour)
        json["detour"] = *detour;
    return json;
}

Json DnsRuleConfig::toJson() const
{
    Json json = Json::object();
    json["server"] = server;
    json["outbound"] = outbound;
    return json;
}

Json DnsConfig::toJson() const
{
    Json json = Json::object();
    Json serverList = Json::array();
    for (const auto &server : servers)
        serverList.push_back(server.toJson());
    json["servers"] = std::move(serverList);
    // "servers" is written even as an empty list, but "rules" appears only when there is at least
    // one.
    if (!rules.empty()) {
        Json ruleList = Json::array();
        for (const auto &rule : rules)
            ruleList.push_back(rule.toJson());
        json["rules"] = std::move(ruleList);
    }
    json["strategy"] = strategy;
    return json;
}

Json MixedInboundConfig::toJson() const
{
    Json json = Json::object();
    json["type"] = type;
    json["tag"] = tag;
    json["listen"] = listen;
    json["listen_port"] = listenPort;
    json["set_system_proxy"] = setSystemProxy;
    return json;
}

Json DirectOutboundConfig::toJson() const
{
    Json json = Json::object();
    json["type"] = type;
    json["tag"] = tag;
    return json;
}

// The server name is written even when empty. "insecure" appears only when it is true, so its
// absence means that certificates are checked.
Json TlsConfig::toJson() const
{
    Json json = Json::object();
    json["enabled"] = enabled;
    json["server_name"] = serverName;
    if (insecure)
        json["insecure"] = true;
    // An unset list and an empty list give the same output: no "alpn" key.
    if (alpn && !alpn->empty())
        json["alpn"] = stringList(*alpn);
    return json;
}

Json ShadowsocksOutboundConfig::toJson() const
{
    Json json = Json::object();
    json["type"] = type;
    json["tag"] = tag;
    json["server"] = server;
    json["server_port"] = serverPort;
    json["method"] = method;
    json["password"] = password;
    // Plugin options mean nothing without a plugin, so they are dropped when only they are set.
    if (plugin) {
        json["plugin"] = *plugin;
        if (pluginOpts)
            json["plugin_opts"] = *pluginOpts;
    }
    return json;
}

Json VMessOutboundConfig::toJson() const
{
    Json json = Json::object();
    json["type"] = type;
    json["tag"] = tag;
    json["server"] = server;
    json["server_port"] = serverPort;
    json["uuid"] = uuid;
    // Written even when it is 0, unlike the optional members.
    json["alter_id"] = alterId;
    json["security"] = security;
    return tlsAndTransport(std::move(json), tls, transport);
}

Json VLessOutboundConfig::toJson() const
{
    Json json = Json::object();
    json["type"] = type;
    json["tag"] = tag;
    json["server"] = server;
    json["server_port"] = serverPort;
    json["uuid"] = uuid;
    // An empty flow is treated like an unset one, so callers may pass an empty text through.
    if (flow && !flow->empty())
        json["flow"] = *flow;
    return tlsAndTransport(std::move(json), tls, transport);
}

Json TrojanOutboundConfig::toJson() const
{
    Json json = Json::object();
    json["type"] = type;
    json["tag"] = tag;
    json["server"] = server;
    json["server_port"] = serverPort;
    json["password"] = password;
    // The TlsConfig here is not optional. It converts to a filled optional for the call, so a
    // Trojan outbound always carries a "tls" object.
    return tlsAndTransport(std::move(json), tls, transport);
}

Json HysteriaOutboundConfig::toJson() const
{
    Json json = Json::object();
    json["type"] = type;
    json["tag"] = tag;
    json["server"] = server;
    json["server_port"] = serverPort;
    json["up_mbps"] = upMbps;
    json["down_mbps"] = downMbps;
    json["tls"] = tls.toJson();
    // Only presence is tested here and for obfs below, so an empty but present text is still
    // written. This differs from the VLESS flow.
    if (authStr)
        json["auth_str"] = *authStr;
    if (obfs)
        json["obfs"] = *obfs;
    return json;
}

Json Hysteria2Obfs::toJson() const
{
    Json json = Json::object();
    json["type"] = type;
    json["password"] = password;
    return json;
}

Json Hysteria2OutboundConfig::toJson() const
{
    Json json = Json::object();
    json["type"] = type;
    json["tag"] = tag;
    json["server"] = server;
    json["server_port"] = serverPort;
    json["password"] = password;
    json["tls"] = tls.toJson();
    // Written as an object with type and password, where the first Hysteria version writes a plain
    // text under the same key.
    if (obfs)
        json["obfs"] = obfs->toJson();
    return json;
}

Json WsTransportConfig::toJson() const
{
    Json json = Json::object();
    json["type"] = type;
    json["path"] = path;
    if (!headers.empty()) {
        Json map = Json::object();
        // Assigning by name means that a repeated header name keeps its first position and takes
        // the last value.
        for (const auto &[name, value] : headers)
            map[name] = value;
        json["headers"] = std::move(map);
    }
    return json;
}

Json GrpcTransportConfig::toJson() const
{
    Json json = Json::object();
    json["type"] = type;
    json["service_name"] = serviceName;
    return json;
}

Json HttpTransportConfig::toJson() const
{
    Json json = Json::object();
    json["type"] = type;
    // The record holds one host, but the document wants a list here, so "a.example" becomes
    // ["a.example"].
    json["host"] = stringList({host});
    json["path"] = path;
    return json;
}

// Each condition is written only when it is set, so a record with nothing filled in becomes an
// empty object. Two of the three rules built by the generator have exactly one condition.
Json RouteRuleConfig::toJson() const
{
    Json json = Json::object();
    if (protocol)
        json["protocol"] = *protocol;
    if (ipIsPrivate)
        json["ip_is_private"] = true;
    if (domain && !domain->empty())
        json["domain"] = stringList(*domain);
    if (ipCidr && !ipCidr->empty())
        json["ip_cidr"] = stringList(*ipCidr);
    // An explicit action takes precedence, and an outbound set next to it is not written. An
    // outbound alone implies the action "route": outbound "direct" gives "action": "route",
    // "outbound": "direct". With neither set, no action is written.
    if (action) {
        json["action"] = *action;
    } else if (outbound) {
        json["action"] = "route";
        json["outbound"] = *outbound;
    }
    return json;
}

Json RouteConfig::toJson() const
{
    Json json = Json::object();
    if (!rules.empty()) {
        Json ruleList = Json::array();
        for (const auto &rule : rules)
            ruleList.push_back(rule.toJson());
        json["rules"] = std::move(ruleList);
    }
    // These three are written in every case, so an empty finalOutbound would show up as an empty
    // tag and not as a missing key.
    json["final"] = finalOutbound;
    json["auto_detect_interface"] = autoDetectInterface;
    json["default_domain_resolver"] = defaultDomainResolver;
    return json;
}

Json ClashApiConfig::toJson() const
{
    Json json = Json::object();
    json["external_controller"] = externalController;
    if (!secret.empty())
        json["secret"] = secret;
    return json;
}

Json ExperimentalConfig::toJson() const
{
    Json json = Json::object();
    json["clash_api"] = clashApi.toJson();
    return json;
}

Json SingboxConfig::toJson() const
{
    Json json = Json::object();
    json["log"] = log.toJson();
    json["dns"] = dns.toJson();
    Json inboundList = Json::array();
    // Entries are dereferenced without a test, so both lists must hold non-null pointers. The
    // virtual toJson picks the concrete record's members.
    for (const auto &inbound : inbounds)
        inboundList.push_back(inbound->toJson());
    json["inbounds"] = std::move(inboundList);
    Json outboundList = Json::array();
    for (const auto &outbound : outbounds)
        outboundList.push_back(outbound->toJson());
    json["outbounds"] = std::move(outboundList);
    json["route"] = route.toJson();
    // Skipped entirely when no controller is wanted.
    if (experimental)
        json["experimental"] = experimental->toJson();
    return json;
}

std::string SingboxConfig::toJsonString() const
{
    return toIndentedJson(toJson());
}

} // namespace corvane
