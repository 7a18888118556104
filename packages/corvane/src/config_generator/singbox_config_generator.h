// Turns one node (the server map) and the connect options into a complete
// sing-box configuration document.
#pragma once

#include "config_generator/singbox_config.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace corvane {

// Every desktop platform gets the same local mixed inbound.
enum class SingboxPlatform { macos, windows, linuxDesktop };

// The public resolvers the document uses, in order: resolver A (also the
// local resolver for the core's own look-ups) and resolver B. Plain DNS over
// TCP, which every proxy protocol can carry.
inline const char *const kDnsServerType = "tcp";
QStringList defaultDnsServers();

struct SingboxConfigOptions
{
    SingboxPlatform platform = SingboxPlatform::macos;
    int proxyPort = 10808;
    bool enableClashApi = true;
    QString clashApiAddress = QStringLiteral("127.0.0.1:19090");
    QStringList dnsServers = defaultDnsServers();
    QString proxyMode = QStringLiteral("rule");
    // Bearer secret for the controller; empty means none is written.
    QString clashApiSecret;
};

class SingboxConfigGenerator
{
public:
    // Throws UnsupportedProtocolError or InvalidValueTypeError; nothing is built then.
    static SingboxConfig generate(const SingboxConfigOptions &options, const QVariantMap &serverConfig);

    static OutboundPtr _buildOutbound(const QVariantMap &serverConfig);
    static DnsConfig _buildDnsConfig(const SingboxConfigOptions &options);
    static std::vector<InboundPtr> _buildInbounds(const SingboxConfigOptions &options);
    static RouteConfig _buildRouteConfig(const SingboxConfigOptions &options, const QString &host);
};

} // namespace corvane
