/*
 * Builds the complete sing-box document from the user's options and one node's server map.
 * generate reads the node first and hands its values to OutboundBuilder, then assembles DNS, the
 * local listener and the routes around the result. The sections are joined only by tags: DNS
 * servers and routes name the proxy or direct outbound, and the route names the local resolver.
 * Malformed values, ports out of range and unknown protocols leave as exceptions, so a caller gets
 * either a whole document or none.
 */
#include "config_generator/singbox_config_generator.h"

#include "config_generator/config_errors.h"
#include "config_generator/outbound_builder.h"
#include "config_generator/server_map.h"

namespace corvane {

namespace sm = servermap;

// The first entry also serves as the local resolver's address when the options list no server.
QStringList defaultDnsServers()
{
    return {QStringLiteral("1.1.1.1"), QStringLiteral("8.8.8.8")};
}

namespace {

// Used for both the DNS server's tag and the route's default resolver. The two must match, or the
// core cannot find the resolver.
const QString kLocalResolverTag = QStringLiteral("local-resolver");

// Four dot-separated groups of one to three ASCII digits, nothing around them.
// No range check: "999.1.1.1" counts as an address.
bool looksLikeIpv4(const QString &host)
{
    // split keeps empty groups, so "1..2.3" has four groups and fails on the empty one, while a
    // trailing dot makes five groups and fails on the count.
    const QStringList groups = host.split(QLatin1Char('.'));
    if (groups.size() != 4)
        return false;
    for (const QString &group : groups) {
        if (group.isEmpty() || group.size() > 3)
            return false;
        for (const QChar c : group) {
            // Compares against ASCII explicitly, since QChar::isDigit would also accept digits of
            // other scripts.
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
    }
    return true;
}

// A TCP/UDP port: 1 to 65535.
void requirePort(const std::string &key, qint64 port)
{
    if (port < 1 || port > 65535)
        throw ValueOutOfRangeError(key, port, "1-65535");
}

} // namespace

// Works in three stages: read what the protocols share, check the port, then read what the chosen
// protocol alone needs and build it. Throws on a value of the wrong kind, a port out of range or
// an unknown type.
OutboundPtr SingboxConfigGenerator::_buildOutbound(const QVariantMap &serverConfig)
{
    // Lower-casing makes "VMess" and "vmess" equal. A map without a type counts as Shadowsocks.
    const QString type =
        sm::text(serverConfig, QStringLiteral("type")).value_or(QStringLiteral("shadowsocks")).toLower();
    const QString host = sm::text(serverConfig, QStringLiteral("host")).value_or(QString());
    qint64 port = 443;
    std::string portKey = "port";
    // "port" wins over "server_port", and 443 applies when both are absent. portKey remembers
    // which was used so the range error names the right key: with port 0 and server_port 8443, the
    // error is about "port", as a present 0 is not skipped.
    if (auto p = sm::integer(serverConfig, QStringLiteral("port"))) {
        port = *p;
    } else if (auto sp = sm::integer(serverConfig, QStringLiteral("server_port"))) {
        port = *sp;
        portKey = "server_port";
    }

    // An absent section becomes an empty map, so the reads below need no test of their own and
    // simply find nothing.
    const QVariantMap protocol = sm::map(serverConfig, QStringLiteral("protocol_settings")).value_or(QVariantMap());
    const QVariantMap network = sm::map(serverConfig, QStringLiteral("network_settings")).value_or(QVariantMap());
    const QVariantMap tlsSettings = sm::map(serverConfig, QStringLiteral("tls_settings")).value_or(QVariantMap());
    const QVariantMap obfsSettings = sm::map(serverConfig, QStringLiteral("obfs_settings")).value_or(QVariantMap());

    // The values several protocols share are read before the protocol is
    // chosen, so a malformed one fails whatever the protocol.
    TlsValues tls;
    tls.enabled = sm::isTlsOn(serverConfig.value(QStringLiteral("tls")));
    // Both spellings are accepted, the snake_case one first. Without either, the node's own host
    // is used as the TLS server name.
    tls.serverName = sm::firstText(tlsSettings, {QStringLiteral("server_name"), QStringLiteral("serverName")},
                                   QStringLiteral("tls_settings."))
                         .value_or(host);
    // Certificate checks are switched off only by a real boolean true under either spelling. The
    // text "true" or the number 1 leaves them on.
    tls.insecure = sm::isTrue(tlsSettings.value(QStringLiteral("allow_insecure"))) ||
                   sm::isTrue(tlsSettings.value(QStringLiteral("allowInsecure")));
    tls.alpn = sm::textList(tlsSettings, QStringLiteral("alpn"), QStringLiteral("tls_settings.alpn"));

    TransportValues transport;
    transport.network = sm::text(serverConfig, QStringLiteral("network")).value_or(QString()).toLower();
    transport.path = sm::text(network, QStringLiteral("path"), QStringLiteral("network_settings.path"))
                         .value_or(QStringLiteral("/"));
    // Only the exact key "Host" is taken from the headers; other entries are not carried over.
    // hostHeader stays unset when the header is absent, which the builder can tell from an empty
    // one.
    if (auto headers = sm::map(network, QStringLiteral("headers"), QStringLiteral("network_settings.headers")))
        transport.hostHeader =
            sm::text(*headers, QStringLiteral("Host"), QStringLiteral("network_settings.headers.Host"));
    transport.serviceName = sm::firstText(network, {QStringLiteral("serviceName"), QStringLiteral("service_name")},
                                          QStringLiteral("network_settings."))
                                .value_or(QString());

    const std::optional<QString> flow = sm::text(serverConfig, QStringLiteral("flow"));
    const std::optional<QString> cipher = sm::text(serverConfig, QStringLiteral("cipher"));
    // Runs before the protocol is chosen, so a bad port is reported even for an unsupported type,
    // but after the shared reads, so a value of the wrong kind among those is reported first.
    requirePort(portKey, port);

    // This and uuid are lambdas so that the read happens only in the branches that need it. A
    // malformed password therefore does not fail a VMess or VLESS node.
    const auto password = [&] {
        return sm::text(protocol, QStringLiteral("password"), QStringLiteral("protocol_settings.password"))
            .value_or(QString());
    };
    const auto uuid = [&] {
        return sm::firstText(protocol, {QStringLiteral("uuid"), QStringLiteral("id")},
                             QStringLiteral("protocol_settings."))
            .value_or(QString());
    };

    if (type == QLatin1String("shadowsocks")) {
        // The cipher default differs by protocol: a concrete method here, "auto" for VMess. That
        // is why cipher is kept optional until this point.
        return OutboundBuilder::buildShadowsocks(
            host, port, cipher.value_or(QStringLiteral("aes-256-gcm")), password(),
            sm::text(obfsSettings, QStringLiteral("plugin"), QStringLiteral("obfs_settings.plugin")),
            sm::text(obfsSettings, QStringLiteral("plugin_opts"), QStringLiteral("obfs_settings.plugin_opts")));
    }
    if (type == QLatin1String("vmess")) {
        const qint64 alterId = sm::firstInteger(protocol, {QStringLiteral("alter_id"), QStringLiteral("alterId")},
                                                QStringLiteral("protocol_settings."))
                                   .value_or(0);
        return OutboundBuilder::buildVMess(host, port, uuid(), alterId, cipher.value_or(QStringLiteral("auto")), tls,
                                           transport);
    }
    if (type == QLatin1String("vless"))
        return OutboundBuilder::buildVLess(host, port, uuid(), flow, tls, transport);
    if (type == QLatin1String("trojan"))
        return OutboundBuilder::buildTrojan(host, port, password(), tls, transport);
    if (type == QLatin1String("hysteria")) {
        HysteriaValues values;
        values.authStr = sm::firstText(protocol, {QStringLiteral("auth_str"), QStringLiteral("auth")},
                                       QStringLiteral("protocol_settings."));
        // The long key is tried before the short one, and a missing rate becomes 100. A present 0
        // is passed on as 0.
        values.upMbps = sm::firstInteger(protocol, {QStringLiteral("up_mbps"), QStringLiteral("up")},
                                         QStringLiteral("protocol_settings."))
                            .value_or(100);
        values.downMbps = sm::firstInteger(protocol, {QStringLiteral("down_mbps"), QStringLiteral("down")},
                                           QStringLiteral("protocol_settings."))
                              .value_or(100);
        // The core takes the obfuscation password here; older panels only
        // send the obfuscation name, which is used when no password is given.
        values.obfs = sm::text(obfsSettings, QStringLiteral("password"), QStringLiteral("obfs_settings.password"));
        // Only an absent password leads to the type. An empty but present password is kept and
        // stops the fallback.
        if (!values.obfs)
            values.obfs = sm::text(obfsSettings, QStringLiteral("type"), QStringLiteral("obfs_settings.type"));
        return OutboundBuilder::buildHysteria(host, port, values, tls);
    }
    if (type == QLatin1String("hysteria2") || type == QLatin1String("hy2")) {
        std::optional<Hysteria2ObfsValues> obfs;
        const auto obfsPassword =
            sm::text(obfsSettings, QStringLiteral("password"), QStringLiteral("obfs_settings.password"));
        const auto obfsType = sm::text(obfsSettings, QStringLiteral("type"), QStringLiteral("obfs_settings.type"));
        if (obfsPassword && !obfsPassword->isEmpty())
            obfs = Hysteria2ObfsValues{obfsType.value_or(QStringLiteral("salamander")), *obfsPassword};
        return OutboundBuilder::buildHysteria2(host, port, password(), obfs, tls);
    }
    throw UnsupportedProtocolError(type.toStdString());
}

// Puts the configured servers first, reached through the proxy, and one direct resolver last.
DnsConfig SingboxConfigGenerator::_buildDnsConfig(const SingboxConfigOptions &options)
{
    DnsConfig dns;
    for (qsizetype i = 0; i < options.dnsServers.size(); ++i) {
        DnsServerConfig server;
        server.type = kDnsServerType;
        // The first tag has no number and the rest count from 2, so three servers become "remote",
        // "remote-2" and "remote-3".
        server.tag = i == 0 ? std::string("remote") : "remote-" + std::to_string(i + 1);
        server.server = options.dnsServers.at(i).toStdString();
        // Sends the query through the tunnel, so the local network does not see which names are
        // looked up.
        server.detour = OutboundBuilder::kProxyTag;
        dns.servers.push_back(std::move(server));
    }
    // The core's own look-ups (the node's address among them) go straight
    // out; route.default_domain_resolver points here, so no DNS rule is needed.
    DnsServerConfig local;
    local.type = kDnsServerType;
    local.tag = kLocalResolverTag.toStdString();
    // Reuses the first configured server, or the first default when the list is empty; in that
    // case this is the only server in the section. detour stays unset on purpose: resolving the
    // node's name through the proxy would need the proxy to be up already.
    local.server = options.dnsServers.value(0, defaultDnsServers().constFirst()).toStdString();
    dns.servers.push_back(std::move(local));
    dns.strategy = "prefer_ipv4";
    return dns;
}

// Throws before anything is built when the port is out of range. The loopback address keeps the
// listener reachable from this machine only, and the final true asks the core to register it as
// the system proxy.
std::vector<InboundPtr> SingboxConfigGenerator::_buildInbounds(const SingboxConfigOptions &options)
{
    requirePort("listen_port", options.proxyPort);
    return {std::make_shared<MixedInboundConfig>("mixed-in", "127.0.0.1", options.proxyPort, true)};
}

// The core tries rules from top to bottom and takes the first match that decides the route, so the
// order here matters. DNS comes first so that a query to a resolver on a private address is still
// hijacked and not sent out directly.
RouteConfig SingboxConfigGenerator::_buildRouteConfig(const SingboxConfigOptions &options, const QString &host)
{
    RouteConfig route;

    RouteRuleConfig dnsRule;
    dnsRule.protocol = "dns";
    dnsRule.action = "hijack-dns";
    route.rules.push_back(std::move(dnsRule));

    // The node itself is always reached directly.
    if (!host.isEmpty()) {
        RouteRuleConfig hostRule;
        // An address needs an ip_cidr rule and a name needs a domain rule. The /32 suffix limits
        // the range to that single address.
        if (looksLikeIpv4(host))
            hostRule.ipCidr = std::vector<std::string>{host.toStdString() + "/32"};
        else
            hostRule.domain = std::vector<std::string>{host.toStdString()};
        // Without this, the proxy's own connection to the node could be routed back into the
        // proxy.
        hostRule.outbound = "direct";
        route.rules.push_back(std::move(hostRule));
    }

    RouteRuleConfig privateRule;
    privateRule.ipIsPrivate = true;
    privateRule.outbound = "direct";
    route.rules.push_back(std::move(privateRule));

    // Only the exact text "direct" bypasses the proxy for the remaining traffic; every other mode,
    // an empty one included, goes to the proxy.
    route.finalOutbound = options.proxyMode == QLatin1String("direct") ? "direct" : OutboundBuilder::kProxyTag;
    route.autoDetectInterface = true;
    route.defaultDomainResolver = kLocalResolverTag.toStdString();
    return route;
}

// Entry point that ties the helpers together. It keeps nothing between calls, so the same inputs
// give an equal document.
SingboxConfig SingboxConfigGenerator::generate(const SingboxConfigOptions &options, const QVariantMap &serverConfig)
{
    SingboxConfig config;
    // Comes first so that an unusable node fails before any other section is built. It also proves
    // that "host" is text or absent, so reading it again below cannot throw.
    OutboundPtr proxy = _buildOutbound(serverConfig);
    const QString host = servermap::text(serverConfig, QStringLiteral("host")).value_or(QString());

    config.dns = _buildDnsConfig(options);
    config.inbounds = _buildInbounds(options);
    // The direct outbound is always included because the host and private rules refer to it, even
    // when the final route is the proxy.
    config.outbounds = {std::move(proxy), std::make_shared<DirectOutboundConfig>()};
    config.route = _buildRouteConfig(options, host);
    // When this is off, experimental stays unset and the document has no such section. An empty
    // secret is accepted and simply not written.
    if (options.enableClashApi) {
        ExperimentalConfig experimental;
        experimental.clashApi.externalController = options.clashApiAddress.toStdString();
        experimental.clashApi.secret = options.clashApiSecret.toStdString();
        config.experimental = experimental;
    }
    config.log = LogConfig{"info", false, true};
    return config;
}

} // namespace corvane
