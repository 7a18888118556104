// The generator: a node's server map and the connect options become the
// whole document the core reads.
#include "config_generator/config_errors.h"
#include "config_generator/singbox_config_generator.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace corvane;

namespace {

// Turns a JSON literal into the map the generator takes. A syntax error aborts the whole run, so a
// broken fixture cannot pass for a generator failure. JSON whose top level is not an object gives
// an empty map.
QVariantMap node(const char *json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(json), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad fixture %s: %s", json, qPrintable(error.errorString()));
    return doc.object().toVariantMap();
}

// Gives the JSON as one line of text, so comparisons through it also check key order and the way
// numbers are written, not just values.
QString compact(const Json &json)
{
    return QString::fromStdString(json.dump());
}

// Sets only the proxy mode and leaves the other options at their defaults. Exceptions from the
// generator pass straight through, which the failure tests rely on.
Json generated(const QVariantMap &serverMap, const QString &mode = QStringLiteral("rule"))
{
    SingboxConfigOptions options;
    options.proxyMode = mode;
    return SingboxConfigGenerator::generate(options, serverMap).toJson();
}

// The proxy outbound comes first in the list; protocols() checks that the direct one follows it.
QString outboundOf(const QVariantMap &serverMap)
{
    return compact(generated(serverMap)["outbounds"][0]);
}

} // namespace

// Tests that expect a failure catch one specific exception class, so an error of another kind
// escapes the catch block instead of counting as a pass.
class TestConfigGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One whole document, byte for byte.
    void goldenDocument()
    {
        // GOLDEN_DIR and SAMPLES_DIR must be macros that expand to string literals, since they are
        // joined to the file name at compile time.
        QFile golden(QStringLiteral(GOLDEN_DIR "/vless-ws-tls.json"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        QFile sample(QStringLiteral(SAMPLES_DIR "/vless-ws-tls.json"));
        QVERIFY(sample.open(QIODevice::ReadOnly));

        SingboxConfigOptions options;
        // The output is compared whole, so changing an option or the sample may call for a new
        // golden file.
        options.proxyPort = 10818;
        options.clashApiAddress = QStringLiteral("127.0.0.1:19100");
        options.clashApiSecret = QStringLiteral("0123456789abcdef0123456789abcdef");
        const auto map = QJsonDocument::fromJson(sample.readAll()).object().toVariantMap();
        const std::string text = SingboxConfigGenerator::generate(options, map).toJsonString();
        // Both sides are raw bytes: the file is opened without QIODevice::Text, so indentation,
        // line endings and a final newline all count.
        QCOMPARE(QByteArray::fromStdString(text), golden.readAll());
    }

    void protocols_data()
    {
        QTest::addColumn<QVariantMap>("serverMap");
        QTest::addColumn<QString>("outbound");

        // The fields that follow "type" in each expected outbound. It ends in a comma, so a row
        // has to add at least one more field. No row sets a port, so 443 here is the generator's
        // default.
        const QString base = R"("tag":"proxy","server":"h.example","server_port":443,)";
        QTest::newRow("no type is shadowsocks")
            << node(R"({"host":"h.example"})")
            << R"({"type":"shadowsocks",)" + base + R"("method":"aes-256-gcm","password":""})";
        QTest::newRow("shadowsocks with plugin")
            << node(R"({"type":"shadowsocks","host":"h.example","cipher":"chacha20-ietf-poly1305",
                       "protocol_settings":{"password":"p"},
                       "obfs_settings":{"plugin":"obfs-local","plugin_opts":"obfs=http"}})")
            << R"({"type":"shadowsocks",)" + base +
                   R"("method":"chacha20-ietf-poly1305","password":"p","plugin":"obfs-local","plugin_opts":"obfs=http"})";
        // "id" and "alterId" are accepted as other spellings of uuid and alter_id. With no cipher
        // given, security becomes "auto".
        QTest::newRow("vmess plain")
            << node(R"({"type":"vmess","host":"h.example","protocol_settings":{"id":"u1","alterId":2}})")
            << R"({"type":"vmess",)" + base + R"("uuid":"u1","alter_id":2,"security":"auto"})";
        // Type and network are matched without regard to case. H2 turns into an "http" transport
        // whose host list is taken from serverName and whose path defaults to "/". The alpn list
        // in the input is left out for vmess.
        QTest::newRow("VMESS tls never writes alpn, H2 transport uses server name")
            << node(R"({"type":"VMESS","host":"h.example","tls":1,"cipher":"aes-128-gcm","network":"H2",
                       "tls_settings":{"serverName":"sni.example","alpn":["h2"]},
                       "protocol_settings":{"uuid":"u1"}})")
            << R"({"type":"vmess",)" + base +
                   R"("uuid":"u1","alter_id":0,"security":"aes-128-gcm",)"
                   R"("tls":{"enabled":true,"server_name":"sni.example"},)"
                   R"("transport":{"type":"http","host":["sni.example"],"path":"/"}})";
        // The tls flag is absent, so the outbound has no tls key at all rather than a disabled
        // one.
        QTest::newRow("vmess grpc")
            << node(R"({"type":"vmess","host":"h.example","network":"grpc",
                       "network_settings":{"service_name":"svc"},"protocol_settings":{"uuid":"u1"}})")
            << R"({"type":"vmess",)" + base +
                   R"("uuid":"u1","alter_id":0,"security":"auto","transport":{"type":"grpc","service_name":"svc"}})";
        // The text "1" switches tls on and "websocket" means the same as "ws". No server name is
        // given, so the host takes its place in the tls block.
        QTest::newRow("VLESS tls as text 1, websocket with Host")
            << node(R"({"type":"VLESS","host":"h.example","tls":"1","flow":"xtls-rprx-vision","network":"websocket",
                       "network_settings":{"path":"/ws","headers":{"Host":"cdn.example"}},
                       "tls_settings":{"alpn":["h2","http/1.1"],"allowInsecure":true},
                       "protocol_settings":{"uuid":"u2"}})")
            << R"({"type":"vless",)" + base +
                   R"("uuid":"u2","flow":"xtls-rprx-vision",)"
                   R"("tls":{"enabled":true,"server_name":"h.example","insecure":true,"alpn":["h2","http/1.1"]},)"
                   R"("transport":{"type":"ws","path":"/ws","headers":{"Host":"cdn.example"}}})";
        // A network without a transport of its own, such as tcp, leaves out the transport key and
        // is not an error.
        QTest::newRow("vless tls as 1.0, unknown network")
            << node(
                   R"({"type":"vless","host":"h.example","tls":1.0,"network":"tcp","protocol_settings":{"uuid":"u2"}})")
            << R"({"type":"vless",)" + base + R"("uuid":"u2","tls":{"enabled":true,"server_name":"h.example"}})";
        // Of the two texts tried, "1" enables tls and "true" does not; neither raises a type
        // error.
        QTest::newRow("vless tls as text true stays off")
            << node(R"({"type":"vless","host":"h.example","tls":"true","protocol_settings":{"uuid":"u2"}})")
            << R"({"type":"vless",)" + base + R"("uuid":"u2"})";
        // Trojan gets a tls block without any tls flag. The network name "http" is not treated
        // like "h2", although h2 is written as "http". A numeric 1 for allow_insecure is ignored
        // without an error, because only a real true writes insecure.
        QTest::newRow("trojan has tls always, http network gives no transport, insecure 1 is not true")
            << node(R"({"type":"trojan","host":"h.example","network":"http",
                       "tls_settings":{"allow_insecure":1},"protocol_settings":{"password":"tp"}})")
            << R"({"type":"trojan",)" + base + R"("password":"tp","tls":{"enabled":true,"server_name":"h.example"}})";
        // With no network settings, the path falls back to "/" and no headers are written.
        QTest::newRow("trojan ws")
            << node(R"({"type":"trojan","host":"h.example","network":"ws","protocol_settings":{"password":"tp"}})")
            << R"({"type":"trojan",)" + base +
                   R"("password":"tp","tls":{"enabled":true,"server_name":"h.example"},)"
                   R"("transport":{"type":"ws","path":"/"}})";
        // Bandwidth defaults to 100 in each direction and alpn to h3.
        QTest::newRow("hysteria defaults")
            << node(R"({"type":"hysteria","host":"h.example"})")
            << R"({"type":"hysteria",)" + base +
                   R"("up_mbps":100,"down_mbps":100,"tls":{"enabled":true,"server_name":"h.example","alpn":["h3"]}})";
        // "up" and "down_mbps" show that the short and long spellings can be mixed. A given alpn
        // list replaces the h3 default instead of adding to it, and the obfs password wins over
        // the obfs type.
        QTest::newRow("hysteria auth, bandwidth, obfs password over name")
            << node(R"({"type":"hysteria","host":"h.example","protocol_settings":{"auth":"a","up":5,"down_mbps":50},
                       "tls_settings":{"alpn":["hysteria"]},"obfs_settings":{"type":"xplus","password":"op"}})")
            << R"({"type":"hysteria",)" + base +
                   R"("up_mbps":5,"down_mbps":50,"tls":{"enabled":true,"server_name":"h.example","alpn":["hysteria"]},)"
                   R"("auth_str":"a","obfs":"op"})";
        // With no password to use, the type name itself becomes the obfs value.
        QTest::newRow("hysteria obfs name alone")
            << node(R"({"type":"hysteria","host":"h.example","obfs_settings":{"type":"xplus"}})")
            << R"({"type":"hysteria",)" + base +
                   R"("up_mbps":100,"down_mbps":100,"tls":{"enabled":true,"server_name":"h.example","alpn":["h3"]},"obfs":"xplus"})";
        // "hy2" is an alias and is written out as hysteria2. The obfs block is an object here,
        // unlike hysteria's plain string, and its type defaults to salamander.
        QTest::newRow("hy2 with obfs")
            << node(R"({"type":"hy2","host":"h.example","protocol_settings":{"password":"p2"},
                       "obfs_settings":{"password":"op"}})")
            << R"({"type":"hysteria2",)" + base +
                   R"("password":"p2","tls":{"enabled":true,"server_name":"h.example","alpn":["h3"]},)"
                   R"("obfs":{"type":"salamander","password":"op"}})";
        QTest::newRow("hysteria2 empty obfs password")
            << node(R"({"type":"hysteria2","host":"h.example","protocol_settings":{"password":"p2"},
                       "obfs_settings":{"type":"salamander","password":""}})")
            << R"({"type":"hysteria2",)" + base +
                   R"("password":"p2","tls":{"enabled":true,"server_name":"h.example","alpn":["h3"]}})";
    }

    void protocols()
    {
        QFETCH(QVariantMap, serverMap);
        QFETCH(QString, outbound);
        QCOMPARE(outboundOf(serverMap), outbound);
        // Whatever the server map holds, the second outbound stays the same, since the host rule
        // refers to it by its tag.
        QCOMPARE(compact(generated(serverMap)["outbounds"][1]), QStringLiteral(R"({"type":"direct","tag":"direct"})"));
    }

    void ports_data()
    {
        QTest::addColumn<QVariantMap>("serverMap");
        QTest::addColumn<int>("port");
        // When both keys are present, port wins over server_port.
        QTest::newRow("port") << node(R"({"port":8388,"server_port":1})") << 8388;
        QTest::newRow("server_port") << node(R"({"server_port":8443})") << 8443;
        // An explicit null counts as missing, so the lookup moves on to server_port.
        QTest::newRow("null port") << node(R"({"port":null,"server_port":8443})") << 8443;
        QTest::newRow("neither") << node("{}") << 443;
        // A double is accepted as long as it has no fraction; compare 443.5 in typeFailures_data.
        QTest::newRow("integral double") << node(R"({"port":2053.0})") << 2053;
    }

    void ports()
    {
        QFETCH(QVariantMap, serverMap);
        QFETCH(int, port);
        // These maps have neither a type nor a host, and generation still succeeds with the
        // defaults.
        QCOMPARE(generated(serverMap)["outbounds"][0]["server_port"].get<int>(), port);
    }

    void hostRule_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("rule"); // empty: no host rule
        QTest::newRow("domain") << "node.example.net"
                                << R"({"domain":["node.example.net"],"action":"route","outbound":"direct"})";
        // Four groups of one to three digits are taken as a single address, so a /32 suffix is
        // added and the rule matches on ip_cidr.
        QTest::newRow("dotted quad") << "203.0.113.7"
                                     << R"({"ip_cidr":["203.0.113.7/32"],"action":"route","outbound":"direct"})";
        // Only the shape is tested: 999 has three digits, so this is still treated as an address.
        QTest::newRow("no range check") << "999.1.1.1"
                                        << R"({"ip_cidr":["999.1.1.1/32"],"action":"route","outbound":"direct"})";
        QTest::newRow("five groups") << "1.2.3.4.5"
                                     << R"({"domain":["1.2.3.4.5"],"action":"route","outbound":"direct"})";
        // The last group has four digits, so the whole host falls back to a domain rule.
        QTest::newRow("four-digit group") << "1.2.3.1234"
                                          << R"({"domain":["1.2.3.1234"],"action":"route","outbound":"direct"})";
        // Only ASCII digits count. A digit test that follows Unicode would take this host for an
        // address.
        QTest::newRow("non-ascii digits")
            << QStringLiteral("١.٢.٣.٤")
            << QStringLiteral(R"({"domain":["١.٢.٣.٤"],"action":"route","outbound":"direct"})");
        QTest::newRow("empty host") << ""
                                    << "";
    }

    void hostRule()
    {
        QFETCH(QString, host);
        QFETCH(QString, rule);
        QVariantMap map;
        map.insert(QStringLiteral("host"), host);
        const Json rules = generated(map)["route"]["rules"];
        // The DNS rule comes first and the private-address rule last, with the host rule between
        // them when there is one. Order is part of the contract, because sing-box tries route
        // rules from the top.
        QCOMPARE(compact(rules.front()), QStringLiteral(R"({"protocol":"dns","action":"hijack-dns"})"));
        QCOMPARE(compact(rules.back()),
                 QStringLiteral(R"({"ip_is_private":true,"action":"route","outbound":"direct"})"));
        if (rule.isEmpty()) {
            // With no host rule, just the two fixed rules remain.
            QCOMPARE(rules.size(), size_t(2));
        } else {
            QCOMPARE(rules.size(), size_t(3));
            QCOMPARE(compact(rules[1]), rule);
        }
    }

    void proxyMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("finalOutbound");
        QTest::newRow("direct") << "direct"
                                << "direct";
        // The mode is compared case-sensitively, unlike protocol types, so "Direct" is just
        // another unknown mode and goes to the proxy.
        QTest::newRow("Direct") << "Direct"
                                << "proxy";
        QTest::newRow("rule") << "rule"
                              << "proxy";
        QTest::newRow("global") << "global"
                                << "proxy";
        QTest::newRow("anything else") << "bogus"
                                       << "proxy";
    }

    void proxyMode()
    {
        QFETCH(QString, mode);
        QFETCH(QString, finalOutbound);
        // The mode shows up in the route's final outbound, which takes the traffic that no rule
        // has matched.
        const Json route = generated(node(R"({"host":"h"})"), mode)["route"];
        QCOMPARE(QString::fromStdString(route["final"].get<std::string>()), finalOutbound);
    }

    void dnsSectionAndController()
    {
        SingboxConfigOptions options;
        options.enableClashApi = false;
        const Json json = SingboxConfigGenerator::generate(options, node("{}")).toJson();
        // The two remote servers go out through the proxy outbound, while local-resolver has no
        // detour. The raw string pieces join into one line, so the order of servers and keys is
        // checked as well.
        QCOMPARE(
            compact(json["dns"]),
            QStringLiteral(R"({"servers":[)"
                           R"({"type":"tcp","tag":"remote","server":"1.1.1.1","detour":"proxy"},)"
                           R"({"type":"tcp","tag":"remote-2","server":"8.8.8.8","detour":"proxy"},)"
                           R"({"type":"tcp","tag":"local-resolver","server":"1.1.1.1"}],"strategy":"prefer_ipv4"})"));
        // Switching the controller off has to remove the whole section, not leave an empty object
        // behind.
        QVERIFY(!json.contains("experimental"));
    }

    void typeFailures_data()
    {
        QTest::addColumn<QVariantMap>("serverMap");
        // The expected key is a dotted path through the input map, such as tls_settings.alpn, and
        // not the name of a field in the output.
        QTest::addColumn<QString>("key");
        QTest::newRow("type as number") << node(R"({"type":5})") << "type";
        QTest::newRow("host as number") << node(R"({"host":1})") << "host";
        // Text is not converted to a number for ports, even though the tls flag accepts the text
        // "1".
        QTest::newRow("port as text") << node(R"({"port":"443"})") << "port";
        QTest::newRow("port fractional") << node(R"({"port":443.5})") << "port";
        // 1e300 has no fraction but fits no 64-bit integer, so it counts as a wrong type. A value
        // such as 70000, which does fit, is a range error instead.
        QTest::newRow("port beyond any integer") << node(R"({"port":1e300})") << "port";
        QTest::newRow("settings as list") << node(R"({"tls_settings":[]})") << "tls_settings";
        // A shadowsocks outbound has no use for alpn, yet a bad value still fails: settings are
        // checked whether or not the protocol uses them.
        QTest::newRow("alpn as text, even for shadowsocks")
            << node(R"({"type":"shadowsocks","tls_settings":{"alpn":"h2"}})") << "tls_settings.alpn";
        QTest::newRow("alpn with a number") << node(R"({"tls_settings":{"alpn":["h2",3]}})") << "tls_settings.alpn";
        QTest::newRow("server name as flag")
            << node(R"({"tls_settings":{"server_name":true}})") << "tls_settings.server_name";
        QTest::newRow("path as number") << node(R"({"network_settings":{"path":1}})") << "network_settings.path";
        QTest::newRow("headers as text") << node(R"({"network_settings":{"headers":"Host: x"}})")
                                         << "network_settings.headers";
        // The path goes down to the single header, so the error names Host and not the headers map
        // around it.
        QTest::newRow("Host as list") << node(R"({"network_settings":{"headers":{"Host":["a"]}}})")
                                      << "network_settings.headers.Host";
        QTest::newRow("cipher as number") << node(R"({"cipher":1})") << "cipher";
        QTest::newRow("flow as flag") << node(R"({"type":"trojan","flow":false})") << "flow";
        QTest::newRow("alter id as text")
            << node(R"({"type":"vmess","protocol_settings":{"alter_id":"0"}})") << "protocol_settings.alter_id";
        QTest::newRow("password as number")
            << node(R"({"type":"trojan","protocol_settings":{"password":123}})") << "protocol_settings.password";
        QTest::newRow("up as text") << node(R"({"type":"hysteria","protocol_settings":{"up":"100 Mbps"}})")
                                    << "protocol_settings.up";
        // Both the type and the alpn value are wrong here. The alpn error is the one reported,
        // which fixes the order: values are read before the protocol is chosen.
        QTest::newRow("malformed value before unsupported type")
            << node(R"({"type":"wireguard","tls_settings":{"alpn":1}})") << "tls_settings.alpn";
    }

    void typeFailures()
    {
        QFETCH(QVariantMap, serverMap);
        QFETCH(QString, key);
        try {
            generated(serverMap);
            // Reached only if nothing was thrown. QFAIL records the failure and returns from the
            // test, so no check is silently skipped.
            QFAIL("generation should have failed");
        } catch (const InvalidValueTypeError &error) {
            QCOMPARE(error.kind(), ConfigGenerationError::Kind::InvalidValueType);
            QCOMPARE(QString::fromStdString(error.key()), key);
            // The key must also appear in the message, so that someone reading only the text can
            // find the bad value.
            QVERIFY(QString::fromUtf8(error.what()).contains(key));
        }
    }

    // A port the core cannot listen on or dial never reaches the document.
    void portOutOfRange_data()
    {
        QTest::addColumn<QVariantMap>("serverMap");
        QTest::addColumn<int>("proxyPort");
        QTest::addColumn<QString>("key"); // empty: the document is built
        QTest::newRow("negative port") << node(R"({"port":-5})") << 10808 << "port";
        QTest::newRow("port above 65535") << node(R"({"type":"vless","port":70000})") << 10808 << "port";
        // Zero is a present value and not a missing one, so it is refused instead of falling back
        // to 443.
        QTest::newRow("port 0") << node(R"({"port":0})") << 10808 << "port";
        // 65536 is the first value past the limit. The error names the key the port was read from,
        // here server_port.
        QTest::newRow("server_port above 65535") << node(R"({"server_port":65536})") << 10808 << "server_port";
        QTest::newRow("lowest port") << node(R"({"port":1})") << 10808 << "";
        // The upper limit is inclusive, and this row tries it on the server port and the local
        // port at once.
        QTest::newRow("highest port") << node(R"({"server_port":65535})") << 65535 << "";
        // The server port is valid here, so the failure comes from the local port. It is reported
        // as listen_port, its name in the document, and not as the option's own name.
        QTest::newRow("local proxy port 0") << node(R"({"port":443})") << 0 << "listen_port";
        QTest::newRow("local proxy port above 65535") << node(R"({"port":443})") << 70000 << "listen_port";
    }

    void portOutOfRange()
    {
        QFETCH(QVariantMap, serverMap);
        QFETCH(int, proxyPort);
        QFETCH(QString, key);
        SingboxConfigOptions options;
        options.proxyPort = proxyPort;
        if (key.isEmpty()) {
            const Json json = SingboxConfigGenerator::generate(options, serverMap).toJson();
            // A limit value has to come through unchanged; being accepted is not enough.
            QCOMPARE(json["inbounds"][0]["listen_port"].get<int>(), proxyPort);
            QVERIFY(json["outbounds"][0]["server_port"].get<int>() >= 1);
            return;
        }
        try {
            // Without a call to toJson(), this shows that the range check happens in generate()
            // itself, before anything is serialized.
            SingboxConfigGenerator::generate(options, serverMap);
            QFAIL("generation should have failed");
        } catch (const ValueOutOfRangeError &error) {
            QCOMPARE(error.kind(), ConfigGenerationError::Kind::ValueOutOfRange);
            QCOMPARE(QString::fromStdString(error.key()), key);
            // The message has to state the allowed range, so rewording it in the generator breaks
            // this check.
            QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("outside 1-65535")), error.what());
        }
    }

    void unsupportedType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        // The message carries the lower-cased name: "WireGuard" goes in and "wireguard" comes out.
        QTest::newRow("wireguard") << "WireGuard"
                                   << "Unsupported protocol type: wireguard";
        QTest::newRow("empty") << ""
                               << "Unsupported protocol type: ";
    }

    void unsupportedType()
    {
        QFETCH(QString, type);
        QFETCH(QString, message);
        QVariantMap map;
        map.insert(QStringLiteral("type"), type);
        try {
            generated(map);
            QFAIL("generation should have failed");
        } catch (const UnsupportedProtocolError &error) {
            QCOMPARE(error.kind(), ConfigGenerationError::Kind::UnsupportedProtocol);
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
    }

    // Values may arrive as any integer width or as a hash (from the app's own
    // records rather than from JSON).
    void nativeValueKinds()
    {
        QVariantMap settings;
        settings.insert(QStringLiteral("uuid"), QStringLiteral("u"));
        // vless writes no alter_id, so the expected text below lacks it; the row only shows that
        // an unsigned 64-bit value is accepted in the map.
        settings.insert(QStringLiteral("alter_id"), qulonglong(4));
        // A hash in place of a map, holding a QStringList in place of a QVariantList. Both have to
        // be read like their JSON counterparts, and the alpn list in the result shows that they
        // are.
        QVariantHash tlsSettings;
        tlsSettings.insert(QStringLiteral("alpn"), QStringList{QStringLiteral("h2")});
        QVariantMap map;
        map.insert(QStringLiteral("type"), QStringLiteral("vless"));
        map.insert(QStringLiteral("host"), QStringLiteral("h"));
        map.insert(QStringLiteral("port"), qint64(8443));
        map.insert(QStringLiteral("tls"), true);
        map.insert(QStringLiteral("protocol_settings"), settings);
        map.insert(QStringLiteral("tls_settings"), tlsSettings);
        QCOMPARE(outboundOf(map),
                 QStringLiteral(R"({"type":"vless","tag":"proxy","server":"h","server_port":8443,"uuid":"u",)"
                                R"("tls":{"enabled":true,"server_name":"h","alpn":["h2"]}})"));

        // insert() replaces the earlier port and keeps the rest of the map. 2^63 is
        // 9223372036854775808, one more than a signed 64-bit integer can hold, so a plain cast
        // would turn it negative. It is reported as a wrong type, like 1e300, and not as out of
        // range.
        map.insert(QStringLiteral("port"), qulonglong(1) << 63);
        QVERIFY_THROWS_EXCEPTION(InvalidValueTypeError, generated(map));
    }
};

// The moc output has to be included after the class, because a Q_OBJECT class defined in a source
// file gets its meta-object code from there.
QTEST_GUILESS_MAIN(TestConfigGenerator)
#include "tst_config_generator.moc"
