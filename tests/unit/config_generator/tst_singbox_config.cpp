// The JSON form of the configuration records: key order, what is left out,
// and the exact text form.
#include "config_generator/singbox_config.h"

#include <QTest>

using namespace corvane;

namespace {

// dump() without an indent argument puts everything on one line with no spaces, so the expected
// strings below must match to the character, key order included.
QString compact(const Json &json)
{
    return QString::fromStdString(json.dump());
}

// The alpn argument has three states that the rows tell apart: no list, an empty list and a filled
// list. It is taken by value and moved into the record.
TlsConfig tls(bool insecure, std::optional<std::vector<std::string>> alpn)
{
    TlsConfig config;
    config.serverName = "example.com";
    config.insecure = insecure;
    config.alpn = std::move(alpn);
    return config;
}

} // namespace

// Qt Test runs a function ending in _data first and then the test of the same name once for each
// row it added. documentTextForm has no table and runs once.
class TestSingboxConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both columns hold finished text, so toJson() runs while the table is being built. That is
    // why one record can be changed and reused for the next row: earlier rows keep the text they
    // were given.
    void omissionRules_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");

        // "enabled" appears although the helper never sets it, while insecure = false leaves no
        // key at all.
        QTest::newRow("tls minimal") << compact(tls(false, std::nullopt).toJson())
                                     << R"({"enabled":true,"server_name":"example.com"})";
        // A list that is present but empty is left out just like a missing one, so "alpn":[] is
        // not written.
        QTest::newRow("tls empty alpn") << compact(tls(false, std::vector<std::string>{}).toJson())
                                        << R"({"enabled":true,"server_name":"example.com"})";
        QTest::newRow("tls insecure and alpn")
            << compact(tls(true, std::vector<std::string>{"h2"}).toJson())
            << R"({"enabled":true,"server_name":"example.com","insecure":true,"alpn":["h2"]})";

        // The same record gives two rows: a flow that is set to an empty string counts as unset,
        // and a real value is written as the last key.
        VLessOutboundConfig vless("proxy");
        vless.server = "h";
        vless.serverPort = 1;
        vless.uuid = "u";
        vless.flow = "";
        QTest::newRow("vless empty flow")
            << compact(vless.toJson()) << R"({"type":"vless","tag":"proxy","server":"h","server_port":1,"uuid":"u"})";
        vless.flow = "xtls-rprx-vision";
        QTest::newRow("vless flow") << compact(vless.toJson())
                                    << R"({"type":"vless","tag":"proxy","server":"h","server_port":1,"uuid":"u",)"
                                       R"("flow":"xtls-rprx-vision"})";

        ShadowsocksOutboundConfig ss("proxy");
        ss.server = "h";
        ss.serverPort = 1;
        ss.method = "m";
        ss.password = "p";
        ss.pluginOpts = "opts";
        // The closing brace is left off so that each row can append its own keys before closing
        // the object.
        const QString ssBase =
            R"({"type":"shadowsocks","tag":"proxy","server":"h","server_port":1,"method":"m","password":"p")";
        // Options without a plugin are dropped, although pluginOpts holds a value here.
        QTest::newRow("ss options without plugin") << compact(ss.toJson()) << ssBase + "}";
        ss.plugin = "obfs-local";
        QTest::newRow("ss plugin and options")
            << compact(ss.toJson()) << ssBase + R"(,"plugin":"obfs-local","plugin_opts":"opts"})";
        ss.pluginOpts.reset();
        QTest::newRow("ss plugin alone") << compact(ss.toJson()) << ssBase + R"(,"plugin":"obfs-local"})";

        // Only tls and the two credentials are at stake: the nested object follows the same
        // omission rules as above, and auth_str and obfs must come after it.
        HysteriaOutboundConfig hy("proxy");
        hy.server = "h";
        hy.serverPort = 1;
        hy.upMbps = 10;
        hy.downMbps = 20;
        hy.tls = tls(false, std::vector<std::string>{"h3"});
        hy.authStr = "a";
        hy.obfs = "o";
        QTest::newRow("hysteria credentials after tls")
            << compact(hy.toJson())
            << R"({"type":"hysteria","tag":"proxy","server":"h","server_port":1,"up_mbps":10,"down_mbps":20,)"
               R"("tls":{"enabled":true,"server_name":"example.com","alpn":["h3"]},"auth_str":"a","obfs":"o"})";

        WsTransportConfig ws;
        ws.path = "/";
        QTest::newRow("ws without headers") << compact(ws.toJson()) << R"({"type":"ws","path":"/"})";
        // The host is one string in the record but is written as a list of one: "cdn" becomes
        // ["cdn"].
        HttpTransportConfig http;
        http.host = "cdn";
        http.path = "/p";
        QTest::newRow("http host as list") << compact(http.toJson()) << R"({"type":"http","host":["cdn"],"path":"/p"})";

        // With no action set, an outbound implies one: "direct" gives "action":"route" followed by
        // the outbound.
        RouteRuleConfig rule;
        rule.domain = std::vector<std::string>{"a.com"};
        rule.outbound = "direct";
        QTest::newRow("rule with outbound")
            << compact(rule.toJson()) << R"({"domain":["a.com"],"action":"route","outbound":"direct"})";
        // The outbound is still "direct" on this record, but an explicit action replaces the
        // implied "route" and the outbound key is no longer written.
        rule.action = "reject";
        QTest::newRow("rule action wins over outbound")
            << compact(rule.toJson()) << R"({"domain":["a.com"],"action":"reject"})";
        // With neither action nor outbound set, neither key appears. The empty domain list is left
        // out as well, so only the three filled match keys remain.
        RouteRuleConfig matchOnly;
        matchOnly.protocol = "dns";
        matchOnly.ipIsPrivate = true;
        matchOnly.ipCidr = std::vector<std::string>{"1.2.3.4/32"};
        matchOnly.domain = std::vector<std::string>{};
        QTest::newRow("rule match keys only, in order")
            << compact(matchOnly.toJson()) << R"({"protocol":"dns","ip_is_private":true,"ip_cidr":["1.2.3.4/32"]})";

        // The two lists differ when empty: servers is still written as [], while rules has no key.
        DnsConfig dns;
        dns.strategy = "prefer_ipv4";
        QTest::newRow("dns without servers or rules")
            << compact(dns.toJson()) << R"({"servers":[],"strategy":"prefer_ipv4"})";
        DnsServerConfig server{"tcp", "local-resolver", "1.1.1.1", std::nullopt};
        QTest::newRow("dns server without detour")
            << compact(server.toJson()) << R"({"type":"tcp","tag":"local-resolver","server":"1.1.1.1"})";

        // Only the final outbound is set here. The other two keys come from the record itself, and
        // the resolver they name is the tag used by the DNS server row above.
        RouteConfig route;
        route.finalOutbound = "proxy";
        QTest::newRow("route without rules")
            << compact(route.toJson())
            << R"({"final":"proxy","auto_detect_interface":true,"default_domain_resolver":"local-resolver"})";

        // An empty secret means no key rather than "secret":"", and the same record with a value
        // gets it as the second key.
        ClashApiConfig api{"127.0.0.1:19090", ""};
        QTest::newRow("controller without secret")
            << compact(api.toJson()) << R"({"external_controller":"127.0.0.1:19090"})";
        api.secret = "abc";
        QTest::newRow("controller with secret")
            << compact(api.toJson()) << R"({"external_controller":"127.0.0.1:19090","secret":"abc"})";
    }

    void omissionRules()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void documentTextForm()
    {
        SingboxConfig config;
        config.dns.strategy = "prefer_ipv4";
        config.route.finalOutbound = "proxy";
        // One outbound is added while inbounds stays empty, so the empty-array form can be checked
        // on a document that is otherwise filled.
        config.outbounds.push_back(std::make_shared<DirectOutboundConfig>());
        const QString text = QString::fromStdString(config.toJsonString());
        // split() keeps empty parts, so a final newline would make the last line "" instead of
        // "}".
        const QStringList lines = text.split(QLatin1Char('\n'));

        QCOMPARE(lines.first(), QStringLiteral("{"));
        QCOMPARE(lines.at(1), QStringLiteral("  \"log\": {"));
        QCOMPARE(lines.last(), QStringLiteral("}"));
        QVERIFY(!text.endsWith(QLatin1Char('\n')));
        // Depth shows in the indent: two spaces for a top-level key, four for one inside dns. An
        // empty array stays on its key's line.
        QVERIFY(text.contains(QStringLiteral("\n  \"inbounds\": [],\n")));
        QVERIFY(text.contains(QStringLiteral("\n    \"servers\": [],\n")));
        QVERIFY2(!text.contains(QStringLiteral("experimental")), "no experimental section was set");
    }

    // The second column is the JSON string literal with its surrounding quotes. For the first row
    // the input is the three characters a"b and the output six: quote, a, backslash, quote, b,
    // quote.
    void escaping_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("written");

        QTest::newRow("quote") << QStringLiteral("a\"b") << QStringLiteral("\"a\\\"b\"");
        QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("\"a\\\\b\"");
        QTest::newRow("newline and tab") << QStringLiteral("a\nb\tc") << QStringLiteral("\"a\\nb\\tc\"");
        // JSON has no short escape for this character, so the four-digit form is expected.
        QTest::newRow("other control") << QString(QChar(0x01)) << QStringLiteral("\"\\u0001\"");
        QTest::newRow("slash as is") << QStringLiteral("/ws/path") << QStringLiteral("\"/ws/path\"");
        QTest::newRow("non-ascii as is") << QStringLiteral("Токио 東京 🇯🇵") << QStringLiteral("\"Токио 東京 🇯🇵\"");
    }

    void escaping()
    {
        QFETCH(QString, input);
        QFETCH(QString, written);
        // The password serves as a carrier for the input. Searching for the key together with both
        // quotes of the value also catches extra characters before or after it.
        ShadowsocksOutboundConfig ss("proxy");
        ss.password = input.toStdString();
        const QString text = QString::fromStdString(toIndentedJson(ss.toJson()));
        QVERIFY2(text.contains(QStringLiteral("\"password\": ") + written), qPrintable(text));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The .moc include below it
// is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestSingboxConfig)
#include "tst_singbox_config.moc"
