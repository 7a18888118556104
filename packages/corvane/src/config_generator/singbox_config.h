// In-memory records of the sing-box configuration document and their JSON form.
//
// Every record is an immutable value built once per connect attempt. Each one
// turns itself into an ordered JSON map (`toJson`); the whole document turns
// itself into the indented text the core reads (`SingboxConfig::toJsonString`).
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

using Json = nlohmann::ordered_json;

// Writes `value` as the core's document text: two spaces per level, members in
// insertion order, ": " between key and value, no trailing line break, and
// everything but the quote, the backslash and control characters as it is.
std::string toIndentedJson(const Json &value);

// Common part of what the document lists under "inbounds". The constructor is protected so that
// only concrete records can be made, each fixing its own type text.
struct InboundConfig
{
    std::string type;
    std::string tag;

    virtual ~InboundConfig() = default;
    virtual Json toJson() const = 0;

protected:
    InboundConfig(std::string type, std::string tag) : type(std::move(type)), tag(std::move(tag)) {}
};

// Common part of the "outbounds" entries. Other sections refer to an outbound by its tag alone,
// through a DNS detour, a route rule or the final route, so tags must be unique and match exactly.
struct OutboundConfig
{
    std::string type;
    std::string tag;

    virtual ~OutboundConfig() = default;
    virtual Json toJson() const = 0;

protected:
    OutboundConfig(std::string type, std::string tag) : type(std::move(type)), tag(std::move(tag)) {}
};

// Has no tag because a transport is written inside its outbound and nothing else refers to it. A
// null TransportPtr stands for no transport at all.
struct TransportConfig
{
    std::string type;

    virtual ~TransportConfig() = default;
    virtual Json toJson() const = 0;

protected:
    explicit TransportConfig(std::string type) : type(std::move(type)) {}
};

using InboundPtr = std::shared_ptr<const InboundConfig>;
using OutboundPtr = std::shared_ptr<const OutboundConfig>;
using TransportPtr = std::shared_ptr<const TransportConfig>;

// An aggregate that the generator fills by position, as in LogConfig{"info", false, true}.
// Swapping the two flags would still compile but change their meaning.
struct LogConfig
{
    std::string level = "info";
    bool disabled = false;
    bool timestamp = true;

    Json toJson() const;
};

// A typed DNS server ("tcp", "udp", "tls", ...); `detour` names the outbound
// the resolver is reached through, or is left out to dial directly.
struct DnsServerConfig
{
    std::string type;
    std::string tag;
    std::string server;
    // Holds an outbound's tag, not an address.
    std::optional<std::string> detour;

    Json toJson() const;
};

// Sends the look-ups for one outbound to one server, both given by tag. Both members are written
// even when empty.
struct DnsRuleConfig
{
    std::string outbound;
    std::string server;

    Json toJson() const;
};

// The order of the servers is kept in the document.
struct DnsConfig
{
    std::vector<DnsServerConfig> servers;
    std::vector<DnsRuleConfig> rules;
    std::string strategy;

    Json toJson() const;
};

// One listener for both HTTP and SOCKS clients. The port range is not checked here; the generator
// does that before constructing the record.
struct MixedInboundConfig final : InboundConfig
{
    std::string listen;
    int listenPort = 0;
    bool setSystemProxy = false;

    MixedInboundConfig(std::string tag, std::string listen, int listenPort, bool setSystemProxy)
        : InboundConfig("mixed", std::move(tag)), listen(std::move(listen)), listenPort(listenPort),
          setSystemProxy(setSystemProxy)
    {
    }
    Json toJson() const override;
};

// Type and tag are both "direct", and the route rules use that same text to bypass the proxy.
struct DirectOutboundConfig final : OutboundConfig
{
    DirectOutboundConfig() : OutboundConfig("direct", "direct") {}
    Json toJson() const override;
};

// Outbounds with an optional TlsConfig express "no TLS" by leaving it empty, so a record that
// exists starts out enabled.
struct TlsConfig
{
    bool enabled = true;
    std::string serverName;
    bool insecure = false;
    std::optional<std::vector<std::string>> alpn;

    Json toJson() const;
};

// Has neither TLS nor a transport; traffic is wrapped by the plugin, if one is named.
struct ShadowsocksOutboundConfig final : OutboundConfig
{
    std::string server;
    // Wide enough for the generator's qint64 port. The 0 only marks a port not yet set, as it lies
    // outside the valid range of 1 to 65535.
    long long serverPort = 0;
    std::string method;
    std::string password;
    std::optional<std::string> plugin;
    std::optional<std::string> pluginOpts;

    explicit ShadowsocksOutboundConfig(std::string tag) : OutboundConfig("shadowsocks", std::move(tag)) {}
    Json toJson() const override;
};

// TLS and transport are independent of each other, so any combination of the two can be expressed.
struct VMessOutboundConfig final : OutboundConfig
{
    std::string server;
    long long serverPort = 0;
    std::string uuid;
    long long alterId = 0;
    std::string security;
    std::optional<TlsConfig> tls;
    TransportPtr transport;

    explicit VMessOutboundConfig(std::string tag) : OutboundConfig("vmess", std::move(tag)) {}
    Json toJson() const override;
};

// Differs from VMess in having no cipher or alter id, and in its optional flow.
struct VLessOutboundConfig final : OutboundConfig
{
    std::string server;
    long long serverPort = 0;
    std::string uuid;
    std::optional<std::string> flow;
    std::optional<TlsConfig> tls;
    TransportPtr transport;

    explicit VLessOutboundConfig(std::string tag) : OutboundConfig("vless", std::move(tag)) {}
    Json toJson() const override;
};

struct TrojanOutboundConfig final : OutboundConfig
{
    std::string server;
    long long serverPort = 0;
    std::string password;
    // Not optional, unlike in VMess and VLESS: this protocol runs over TLS.
    TlsConfig tls;
    TransportPtr transport;

    explicit TrojanOutboundConfig(std::string tag) : OutboundConfig("trojan", std::move(tag)) {}
    Json toJson() const override;
};

// Runs over QUIC, so TLS is mandatory and there is no TransportPtr.
struct HysteriaOutboundConfig final : OutboundConfig
{
    std::string server;
    long long serverPort = 0;
    std::optional<std::string> authStr;
    // Both rates are in megabits per second and are written even when 0.
    long long upMbps = 0;
    long long downMbps = 0;
    TlsConfig tls;
    std::optional<std::string> obfs;

    explicit HysteriaOutboundConfig(std::string tag) : OutboundConfig("hysteria", std::move(tag)) {}
    Json toJson() const override;
};

// A plain value without a base class, because it exists only inside a Hysteria2 outbound.
struct Hysteria2Obfs
{
    std::string type;
    std::string password;

    Json toJson() const;
};

// Unlike the first Hysteria version it carries no rates, and its password is always written.
struct Hysteria2OutboundConfig final : OutboundConfig
{
    std::string server;
    long long serverPort = 0;
    std::string password;
    TlsConfig tls;
    std::optional<Hysteria2Obfs> obfs;

    explicit Hysteria2OutboundConfig(std::string tag) : OutboundConfig("hysteria2", std::move(tag)) {}
    Json toJson() const override;
};

// The path and headers belong to the HTTP upgrade request that opens the WebSocket.
struct WsTransportConfig final : TransportConfig
{
    std::string path;
    // Header name -> value, written in insertion order.
    std::vector<std::pair<std::string, std::string>> headers;

    WsTransportConfig() : TransportConfig("ws") {}
    Json toJson() const override;
};

struct GrpcTransportConfig final : TransportConfig
{
    std::string serviceName;

    GrpcTransportConfig() : TransportConfig("grpc") {}
    Json toJson() const override;
};

struct HttpTransportConfig final : TransportConfig
{
    std::string host;
    std::string path;

    HttpTransportConfig() : TransportConfig("http") {}
    Json toJson() const override;
};

// The optional members and ipIsPrivate are conditions, apart from outbound and action, which say
// what happens on a match. Set one of those two; if both are set, action wins.
struct RouteRuleConfig
{
    std::optional<std::string> outbound;
    std::optional<std::string> action;
    std::optional<std::string> protocol;
    std::optional<std::vector<std::string>> domain;
    std::optional<std::vector<std::string>> ipCidr;
    bool ipIsPrivate = false;

    Json toJson() const;
};

struct RouteConfig
{
    std::vector<RouteRuleConfig> rules;
    // Tag of the outbound for traffic that matches no rule. It must name an entry in
    // SingboxConfig::outbounds.
    std::string finalOutbound;
    bool autoDetectInterface = true;
    // Must equal the tag of one of the DnsConfig servers. The generator sets both from a single
    // constant, so this default has to change along with that constant.
    std::string defaultDomainResolver = "local-resolver";

    Json toJson() const;
};

// The address is host and port in one text and is passed on unparsed.
struct ClashApiConfig
{
    std::string externalController;
    // Bearer secret the controller demands; left out of the document when empty.
    std::string secret;

    Json toJson() const;
};

struct ExperimentalConfig
{
    ClashApiConfig clashApi;

    Json toJson() const;
};

// The lists hold shared pointers to const records, so copying a document is cheap and the copies
// share entries that cannot be changed through them.
struct SingboxConfig
{
    LogConfig log;
    DnsConfig dns;
    std::vector<InboundPtr> inbounds;
    std::vector<OutboundPtr> outbounds;
    RouteConfig route;
    std::optional<ExperimentalConfig> experimental;

    Json toJson() const;
    std::string toJsonString() const;
};

} // namespace corvane
