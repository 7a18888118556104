/*
 * Turns node values held in Qt types into outbound configuration objects, one static function per
 * protocol. The functions keep no state and check nothing: ports, methods and identifiers are
 * copied as given, so range checks belong to the caller. Two rules are shared: tlsWithAlpn writes
 * the TLS block for VLESS, Trojan and both Hysteria versions, and buildTransport picks the
 * transport where a protocol has one. An optional value that is absent leaves the object's own
 * default in place.
 */
#include "config_generator/outbound_builder.h"

namespace corvane {

namespace {

std::vector<std::string> toStdList(const QStringList &list)
{
    std::vector<std::string> result;
    result.reserve(size_t(list.size()));
    for (const QString &item : list)
        result.push_back(item.toStdString());
    return result;
}

// TLS as VLESS, Trojan and the Hysteria family write it: the ALPN list as
// read, or `fallbackAlpn` when none was read.
TlsConfig tlsWithAlpn(const TlsValues &tls, const std::optional<QStringList> &fallbackAlpn = std::nullopt)
{
    TlsConfig config;
    config.enabled = true;
    config.serverName = tls.serverName.toStdString();
    config.insecure = tls.insecure;
    // Present but empty differs from absent: with the fallback h3, no list read gives h3, a list
    // holding h2 gives h2, and an empty list stays empty.
    if (tls.alpn)
        config.alpn = toStdList(*tls.alpn);
    else if (fallbackAlpn)
        config.alpn = toStdList(*fallbackAlpn);
    return config;
}

} // namespace

// The network name is compared exactly, so it must arrive lower-cased: "ws" matches, "WS" does
// not. An empty or unlisted name gives null, meaning no transport, and so does "h2" when allowHttp
// is false.
TransportPtr OutboundBuilder::buildTransport(const TransportValues &transport, const QString &tlsServerName,
                                             bool allowHttp)
{
    const QString &network = transport.network;
    if (network == QLatin1String("ws") || network == QLatin1String("websocket")) {
        auto ws = std::make_shared<WsTransportConfig>();
        ws->path = transport.path.toStdString();
        // Added whenever a host was read, even an empty one.
        if (transport.hostHeader)
            ws->headers.emplace_back("Host", transport.hostHeader->toStdString());
        return ws;
    }
    if (network == QLatin1String("grpc")) {
        auto grpc = std::make_shared<GrpcTransportConfig>();
        grpc->serviceName = transport.serviceName.toStdString();
        return grpc;
    }
    if (allowHttp && (network == QLatin1String("http") || network == QLatin1String("h2"))) {
        auto http = std::make_shared<HttpTransportConfig>();
        // The host is the TLS server name, not hostHeader, which only the WebSocket branch uses.
        http->host = tlsServerName.toStdString();
        http->path = transport.path.toStdString();
        return http;
    }
    return nullptr;
}

OutboundPtr OutboundBuilder::buildShadowsocks(const QString &server, qint64 port, const QString &method,
                                              const QString &password, const std::optional<QString> &plugin,
                                              const std::optional<QString> &pluginOpts)
{
    auto out = std::make_shared<ShadowsocksOutboundConfig>(kProxyTag);
    out->server = server.toStdString();
    out->serverPort = port;
    out->method = method.toStdString();
    out->password = password.toStdString();
    if (plugin)
        out->plugin = plugin->toStdString();
    if (pluginOpts)
        out->pluginOpts = pluginOpts->toStdString();
    return out;
}

OutboundPtr OutboundBuilder::buildVMess(const QString &server, qint64 port, const QString &uuid, qint64 alterId,
                                        const QString &security, const TlsValues &tls, const TransportValues &transport)
{
    auto out = std::make_shared<VMessOutboundConfig>(kProxyTag);
    out->server = server.toStdString();
    out->serverPort = port;
    out->uuid = uuid.toStdString();
    out->alterId = alterId;
    out->security = security.toStdString();
    if (tls.enabled) {
        // VMess never carries an ALPN list.
        TlsConfig config;
        config.serverName = tls.serverName.toStdString();
        config.insecure = tls.insecure;
        out->tls = config;
    }
    // The server name is passed even when TLS is off, so an http transport still gets it as its
    // host.
    out->transport = buildTransport(transport, tls.serverName, true);
    return out;
}

OutboundPtr OutboundBuilder::buildVLess(const QString &server, qint64 port, const QString &uuid,
                                        const std::optional<QString> &flow, const TlsValues &tls,
                                        const TransportValues &transport)
{
    auto out = std::make_shared<VLessOutboundConfig>(kProxyTag);
    out->server = server.toStdString();
    out->serverPort = port;
    out->uuid = uuid.toStdString();
    if (flow)
        out->flow = flow->toStdString();
    // The enabled flag decides here, unlike in the Trojan and Hysteria builders. No fallback is
    // given, so ALPN is left alone when none was read.
    if (tls.enabled)
        out->tls = tlsWithAlpn(tls);
    out->transport = buildTransport(transport, tls.serverName, true);
    return out;
}

OutboundPtr OutboundBuilder::buildTrojan(const QString &server, qint64 port, const QString &password,
                                         const TlsValues &tls, const TransportValues &transport)
{
    auto out = std::make_shared<TrojanOutboundConfig>(kProxyTag);
    out->server = server.toStdString();
    out->serverPort = port;
    out->password = password.toStdString();
    // Trojan runs over TLS, so tls.enabled is not consulted: values read with enabled false still
    // produce a block with enabled true.
    out->tls = tlsWithAlpn(tls);
    out->transport = buildTransport(transport, tls.serverName, false);
    return out;
}

OutboundPtr OutboundBuilder::buildHysteria(const QString &server, qint64 port, const HysteriaValues &values,
                                           const TlsValues &tls)
{
    auto out = std::make_shared<HysteriaOutboundConfig>(kProxyTag);
    out->server = server.toStdString();
    out->serverPort = port;
    if (values.authStr)
        out->authStr = values.authStr->toStdString();
    // Both speeds are written unconditionally; a HysteriaValues left at its defaults gives 100
    // each way.
    out->upMbps = values.upMbps;
    out->downMbps = values.downMbps;
    // Hysteria runs over QUIC, so the TLS block is unconditional and h3 stands in when no ALPN
    // list was read.
    out->tls = tlsWithAlpn(tls, QStringList{QStringLiteral("h3")});
    if (values.obfs)
        out->obfs = values.obfs->toStdString();
    return out;
}

OutboundPtr OutboundBuilder::buildHysteria2(const QString &server, qint64 port, const QString &password,
                                            const std::optional<Hysteria2ObfsValues> &obfs, const TlsValues &tls)
{
    auto out = std::make_shared<Hysteria2OutboundConfig>(kProxyTag);
    out->server = server.toStdString();
    out->serverPort = port;
    out->password = password.toStdString();
    out->tls = tlsWithAlpn(tls, QStringList{QStringLiteral("h3")});
    // Type comes first, then password; both are strings, so swapping them would still compile.
    // Hysteria's obfs above is a single text instead.
    if (obfs)
        out->obfs = Hysteria2Obfs{obfs->type.toStdString(), obfs->password.toStdString()};
    return out;
}

} // namespace corvane
