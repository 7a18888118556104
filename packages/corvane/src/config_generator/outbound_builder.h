// Builds the node's protocol outbound from the values the generator has read.
// Every outbound gets the tag "proxy".
#pragma once

#include "config_generator/singbox_config.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// TLS values as read from "tls" and "tls_settings".
struct TlsValues
{
    bool enabled = false;
    QString serverName;
    bool insecure = false;
    std::optional<QStringList> alpn;
};

// Transport values as read from "network" and "network_settings".
struct TransportValues
{
    QString network; // lower-cased; empty when absent
    QString path = QStringLiteral("/");
    std::optional<QString> hostHeader;
    QString serviceName;
};

struct HysteriaValues
{
    std::optional<QString> authStr;
    qint64 upMbps = 100;
    qint64 downMbps = 100;
    std::optional<QString> obfs;
};

struct Hysteria2ObfsValues
{
    QString type;
    QString password;
};

class OutboundBuilder
{
public:
    static constexpr const char *kProxyTag = "proxy";

    static OutboundPtr buildShadowsocks(const QString &server, qint64 port, const QString &method,
                                        const QString &password, const std::optional<QString> &plugin,
                                        const std::optional<QString> &pluginOpts);
    static OutboundPtr buildVMess(const QString &server, qint64 port, const QString &uuid, qint64 alterId,
                                  const QString &security, const TlsValues &tls, const TransportValues &transport);
    static OutboundPtr buildVLess(const QString &server, qint64 port, const QString &uuid,
                                  const std::optional<QString> &flow, const TlsValues &tls,
                                  const TransportValues &transport);
    static OutboundPtr buildTrojan(const QString &server, qint64 port, const QString &password, const TlsValues &tls,
                                   const TransportValues &transport);
    static OutboundPtr buildHysteria(const QString &server, qint64 port, const HysteriaValues &values,
                                     const TlsValues &tls);
    static OutboundPtr buildHysteria2(const QString &server, qint64 port, const QString &password,
                                      const std::optional<Hysteria2ObfsValues> &obfs, const TlsValues &tls);

    // The transport rule shared by VMess, VLESS and Trojan. `allowHttp` is
    // false for Trojan, which gets no transport for "http"/"h2".
    static TransportPtr buildTransport(const TransportValues &transport, const QString &tlsServerName, bool allowHttp);
};

} // namespace corvane
