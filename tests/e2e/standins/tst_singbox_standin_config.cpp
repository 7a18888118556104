// The sing-box stand-in's configuration check: every document our generator
// writes is accepted, and the documents the core refuses are refused with the
// core's own wording.
#include "standin_test_support.h"

#ifndef Q_MOC_RUN // moc stumbles over the generator's headers and needs nothing from them
#include "config_generator/singbox_config_generator.h"
#endif

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using corvane::Json;

namespace {

struct Patch
{
    // A JSON pointer such as /outbounds/0/tls. One that ends in "/-" appends to the array before
    // it.
    std::string pointer;
    std::optional<Json> value; // none: remove the key
};

// JSON text written with single quotes, which keeps the rows readable.
Json j(const char *text)
{
    std::string json(text);
    // Each single quote is turned into a double one, so a value can't contain an apostrophe.
    std::replace(json.begin(), json.end(), '\'', '"');
    return Json::parse(json);
}

Json generated(const QString &sample, const corvane::SingboxConfigOptions &options = {})
{
    // The generator's text is parsed back, so the patches work on what would really be written to
    // the file.
    const auto config = corvane::SingboxConfigGenerator::generate(options, loadSample(sample));
    return Json::parse(config.toJsonString());
}

// Patches are applied in order, each to the result of the one before. The document is a copy, so
// the caller's stays as it was.
Json patched(Json document, const std::vector<Patch> &patches)
{
    for (const Patch &patch : patches) {
        const Json::json_pointer pointer(patch.pointer);
        if (patch.value) {
            // With two generated outbounds, "/outbounds/-" puts the new one at outbounds[2], the
            // index the expected messages name.
            if (patch.pointer.size() >= 2 && patch.pointer.substr(patch.pointer.size() - 2) == "/-")
                document[pointer.parent_pointer()].push_back(*patch.value);
            else
                document[pointer] = *patch.value;
        } else {
            // The last part of the pointer is used as a key, so a removal works on members of an
            // object, not on array elements.
            document[pointer.parent_pointer()].erase(pointer.back());
        }
    }
    return document;
}

// A deprecated form is refused with two lines: the ERROR tells what is deprecated, the FATAL names
// the variable that would allow it.
const QString kLegacyError = QStringLiteral(
    "ERROR[0000] legacy DNS servers is deprecated in sing-box 1.12.0 and will be removed in sing-box 1.14.0, "
    "checkout documentation for migration: https://sing-box.sagernet.org/migration/#migrate-to-new-dns-server-formats\n"
    "FATAL[0000] to continuing using this feature, set environment variable "
    "ENABLE_DEPRECATED_LEGACY_DNS_SERVERS=true\n");
// The same sentence at WARN level and without the FATAL line, printed when the variable allows the
// form.
const QString kLegacyWarn = QStringLiteral(
    "WARN[0000] legacy DNS servers is deprecated in sing-box 1.12.0 and will be removed in sing-box 1.14.0, "
    "checkout documentation for migration: "
    "https://sing-box.sagernet.org/migration/#migrate-to-new-dns-server-formats\n");
// Follows the same pattern as the legacy server texts, with its own variable, so each form has to
// be allowed separately.
const QString kRuleItemError = QStringLiteral(
    "ERROR[0000] outbound DNS rule item is deprecated in sing-box 1.12.0 and will be removed in sing-box 1.14.0, "
    "checkout documentation for migration: "
    "https://sing-box.sagernet.org/migration/#migrate-outbound-dns-rule-items-to-domain-resolver\n"
    "FATAL[0000] to continuing using this feature, set environment variable "
    "ENABLE_DEPRECATED_OUTBOUND_DNS_RULE_ITEM=true\n");
const QString kRuleItemWarn = QStringLiteral(
    "WARN[0000] outbound DNS rule item is deprecated in sing-box 1.12.0 and will be removed in sing-box 1.14.0, "
    "checkout documentation for migration: "
    "https://sing-box.sagernet.org/migration/#migrate-outbound-dns-rule-items-to-domain-resolver\n");

// The legacy DNS block the older generators wrote.
const std::vector<Patch> kLegacyServers = {
    {"/dns/servers", j("[{'tag':'remote','address':'tls://1.1.1.1','detour':'proxy'}, "
                       "{'tag':'local','address':'223.5.5.5','detour':'direct'}]")},
    {"/route/default_domain_resolver", Json("local")},
};
// Names a server of the generated document, so the rule item is the only thing to refuse. Rows
// that also replace the servers must write their own rule with 'local', because 'local-resolver'
// is then gone.
const Patch kOutboundRuleItem = {"/dns/rules", j("[{'outbound':'any','server':'local-resolver'}]")};

} // namespace

Q_DECLARE_METATYPE(std::vector<Patch>)

class TestSingboxStandinConfig : public QObject
{
    Q_OBJECT

private:
    // One folder for all tests of the class, removed with the test object.
    QTemporaryDir m_dir;
    // Raised before each use: the first file is config-1.json and no row overwrites the file of
    // another.
    int m_counter = 0;

    // The path is set before anything can fail, because the caller needs it for the expected text.
    // A failed write returns the default result, whose exit code -1 matches no expectation.
    ProcessResult check(const Json &document, const QProcessEnvironment &env, QString *path)
    {
        *path = m_dir.filePath(QStringLiteral("config-%1.json").arg(++m_counter));
        if (!writeText(*path, QByteArray::fromStdString(corvane::toIndentedJson(document))))
            return {};
        return runToEnd(QStringLiteral(SINGBOX_STANDIN), {QStringLiteral("check"), QStringLiteral("-c"), *path}, env);
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void generatedDocumentsAreAccepted_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("secret");
        // The rows come from the folder's content, so a new sample is tested without a change
        // here.
        const QStringList samples = QDir(QStringLiteral(PALVENOR_SAMPLES_DIR)).entryList({"*.json"}, QDir::Files);
        // With a wrong or empty folder the loop would add nothing, and the test would pass on the
        // two fixed rows alone or fail without a clear reason.
        QVERIFY(samples.size() >= 6);
        for (const QString &sample : samples)
            QTest::newRow(qPrintable(sample)) << sample << QStringLiteral("rule") << QString();
        // The sample rows use rule mode without a secret; this row and the next add the two other
        // modes.
        QTest::newRow("global mode with a secret")
            << QStringLiteral("vless-ws-tls.json") << QStringLiteral("global") << QStringLiteral("s3cret");
        QTest::newRow("direct mode") << QStringLiteral("shadowsocks.json") << QStringLiteral("direct") << QString();
    }

    void generatedDocumentsAreAccepted()
    {
        QFETCH(QString, sample);
        QFETCH(QString, mode);
        QFETCH(QString, secret);
        corvane::SingboxConfigOptions options;
        options.proxyMode = mode;
        options.clashApiSecret = secret;
        QString path;
        const ProcessResult result = check(generated(sample, options), cleanEnvironment(), &path);
        QVERIFY(result.finished);
        QCOMPARE(QString::fromUtf8(result.err), QString());
        QCOMPARE(result.exitCode, 0);
    }

    void refusedDocuments_data()
    {
        QTest::addColumn<QString>("sample");
        QTest::addColumn<std::vector<Patch>>("patches");
        // Entries have the form NAME=value and are added to the clean environment.
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QString>("expected"); // %1 is the file path
        // The base document for rows that need no TLS, transport or obfs block.
        const QString ss = QStringLiteral("shadowsocks.json");

        // This row and those down to the unknown outbound type fail while the file is decoded, so
        // their messages carry the file path and then the place in the document.
        QTest::newRow("unknown top-level key") << ss << std::vector<Patch>{{"/x", Json(1)}} << QStringList()
                                               << "FATAL[0000] decode config at %1: x: json: unknown field \"x\"\n";
        QTest::newRow("unknown key in an outbound")
            << ss << std::vector<Patch>{{"/outbounds/0/x", Json("y")}} << QStringList()
            << "FATAL[0000] decode config at %1: outbounds[0].x: json: unknown field \"x\"\n";
        // Replaces the whole utls object. "enabled" is a known key, so only "zz" may be reported.
        QTest::newRow("unknown key in uTLS")
            << QStringLiteral("vless-ws-tls.json")
            << std::vector<Patch>{{"/outbounds/0/tls/utls", j("{'enabled':true,'zz':1}")}} << QStringList()
            << "FATAL[0000] decode config at %1: outbounds[0].tls.utls.zz: json: unknown field \"zz\"\n";
        QTest::newRow("unknown key in a transport")
            << QStringLiteral("vless-ws-tls.json") << std::vector<Patch>{{"/outbounds/0/transport/early_data", Json(1)}}
            << QStringList()
            << "FATAL[0000] decode config at %1: outbounds[0].transport.early_data: json: unknown field "
               "\"early_data\"\n";
        QTest::newRow("legacy key in a typed DNS server")
            << ss << std::vector<Patch>{{"/dns/servers/1/address_resolver", Json("local-resolver")}} << QStringList()
            << "FATAL[0000] decode config at %1: dns.servers[1].address_resolver: json: unknown field "
               "\"address_resolver\"\n";
        QTest::newRow("unknown key in the controller")
            << ss << std::vector<Patch>{{"/experimental/clash_api/externalController", Json("x")}} << QStringList()
            << "FATAL[0000] decode config at %1: experimental.clash_api.externalController: json: unknown field "
               "\"externalController\"\n";
        // The type and tag are accepted, so the message must name the detour, at index 2 behind
        // the two generated outbounds.
        QTest::newRow("block outbound takes no dial fields")
            << ss << std::vector<Patch>{{"/outbounds/-", j("{'type':'block','tag':'b','detour':'x'}")}} << QStringList()
            << "FATAL[0000] decode config at %1: outbounds[2].detour: json: unknown field \"detour\"\n";
        QTest::newRow("hijack-dns with an outbound")
            << ss << std::vector<Patch>{{"/route/rules/0/outbound", Json("direct")}} << QStringList()
            << "FATAL[0000] decode config at %1: route.rules[0].outbound: json: unknown field \"outbound\"\n";
        QTest::newRow("port given as text")
            << ss << std::vector<Patch>{{"/inbounds/0/listen_port", Json("23456")}} << QStringList()
            << "FATAL[0000] decode config at %1: inbounds[0].listen_port: json: cannot unmarshal string into Go "
               "value of type uint16\n";
        QTest::newRow("unknown outbound type")
            << ss << std::vector<Patch>{{"/outbounds/0/type", Json("socks5x")}} << QStringList()
            << "FATAL[0000] decode config at %1: outbounds[0]: unknown outbound type: socks5x\n";
        // The patches also move default_domain_resolver to "local", because the replaced server
        // list no longer has the resolver it named. Without that, the document would have a second
        // error.
        QTest::newRow("legacy DNS servers") << ss << kLegacyServers << QStringList() << kLegacyError;
        // The variable is set, but "yes" does not count as true;
        // deprecatedFormsRunWithTheirFlags() shows that "true" and "1" do.
        QTest::newRow("legacy DNS servers, flag not true")
            << ss << kLegacyServers << QStringList{"ENABLE_DEPRECATED_LEGACY_DNS_SERVERS=yes"} << kLegacyError;
        QTest::newRow("outbound DNS rule item")
            << ss << std::vector<Patch>{kOutboundRuleItem} << QStringList() << kRuleItemError;
        // The allowed form is reported first as a warning, then the other one stops the check, so
        // the expected text is the two messages joined in that order.
        QTest::newRow("legacy servers allowed, rule item not")
            << ss
            << std::vector<Patch>{kLegacyServers[0],
                                  kLegacyServers[1],
                                  {"/dns/rules", j("[{'outbound':'any','server':'local'}]")}}
            << QStringList{"ENABLE_DEPRECATED_LEGACY_DNS_SERVERS=true"} << kLegacyWarn + kRuleItemError;
        // Removes the key instead of changing it. The missing resolver is treated as another
        // deprecated form, with a variable of its own.
        QTest::newRow("no domain resolver for a domain server")
            << ss << std::vector<Patch>{{"/route/default_domain_resolver", std::nullopt}} << QStringList()
            << QStringLiteral(
                   "ERROR[0000] missing `route.default_domain_resolver` or `domain_resolver` in dial fields "
                   "is deprecated in sing-box 1.12.0 and will be removed in sing-box 1.14.0, checkout "
                   "documentation for migration: "
                   "https://sing-box.sagernet.org/migration/#migrate-outbound-dns-rule-items-to-domain-resolver\n"
                   "FATAL[0000] to continuing using this feature, set environment variable "
                   "ENABLE_DEPRECATED_MISSING_DOMAIN_RESOLVER=true\n");
        // The document now decodes, so the message has no file path. A bad outbound in a rule is
        // found while the service is created, one in route.final only when it starts, hence the
        // different prefix in the next row.
        QTest::newRow("route rule names an unknown outbound")
            << ss << std::vector<Patch>{{"/route/rules/1/outbound", Json("nope")}} << QStringList()
            << "FATAL[0000] create service: outbound not found for rule[1]: nope\n";
        QTest::newRow("final names an unknown outbound")
            << ss << std::vector<Patch>{{"/route/final", Json("nope")}} << QStringList()
            << "FATAL[0000] start service: default outbound not found: nope\n";
        // The generated route has three rules, so the appended one is rule[3].
        QTest::newRow("route rule without conditions")
            << ss << std::vector<Patch>{{"/route/rules/-", Json::object()}} << QStringList()
            << "FATAL[0000] create service: initialize rule[3]: missing conditions\n";
        // The message names the DNS server by type and tag, here tcp and remote, not by its index
        // in the list.
        QTest::newRow("DNS detour to an unknown outbound")
            << ss << std::vector<Patch>{{"/dns/servers/0/detour", Json("nope")}} << QStringList()
            << "FATAL[0000] start service: start dns/tcp[remote]: outbound detour not found: nope\n";
        // Here the outbound exists, but a typed server may not detour to a direct outbound without
        // options. The legacy server in kLegacyServers has the same detour and is not refused for
        // it.
        QTest::newRow("typed DNS server detour to plain direct")
            << ss << std::vector<Patch>{{"/dns/servers/2/detour", Json("direct")}} << QStringList()
            << "FATAL[0000] start service: start dns/tcp[local-resolver]: detour to an empty direct outbound makes "
               "no sense\n";
        QTest::newRow("hysteria without TLS")
            << QStringLiteral("hysteria.json") << std::vector<Patch>{{"/outbounds/0/tls", std::nullopt}}
            << QStringList() << "FATAL[0000] create service: initialize outbound[0]: TLS required\n";
        // TLS that is present but switched off must give the same message as the missing block in
        // the row above.
        QTest::newRow("hysteria2 with TLS off")
            << QStringLiteral("hysteria2.json") << std::vector<Patch>{{"/outbounds/0/tls/enabled", Json(false)}}
            << QStringList() << "FATAL[0000] create service: initialize outbound[0]: TLS required\n";
        QTest::newRow("hysteria2 obfs type")
            << QStringLiteral("hysteria2.json") << std::vector<Patch>{{"/outbounds/0/obfs/type", Json("xor")}}
            << QStringList() << "FATAL[0000] create service: initialize outbound[0]: unknown obfs type: xor\n";
        // hysteria takes obfs as plain text, while hysteria2 takes an object with a type, as the
        // row above patches. The object form must therefore fail here while decoding.
        QTest::newRow("hysteria obfs must be text")
            << QStringLiteral("hysteria.json")
            << std::vector<Patch>{{"/outbounds/0/obfs", j("{'type':'salamander','password':'p'}")}} << QStringList()
            << "FATAL[0000] decode config at %1: outbounds[0].obfs: json: cannot unmarshal object into Go value of "
               "type string\n";
        // Both keys are removed, since either of them would satisfy the check.
        QTest::newRow("IP server without server_name")
            << QStringLiteral("trojan-grpc.json")
            << std::vector<Patch>{{"/outbounds/0/tls/server_name", std::nullopt},
                                  {"/outbounds/0/tls/insecure", std::nullopt}}
            << QStringList()
            << "FATAL[0000] create service: initialize outbound[0]: missing server_name or insecure=true\n";
        // A type that was removed gets its own message, not the "unknown outbound type" of a name
        // that never existed.
        QTest::newRow("removed dns outbound")
            << ss << std::vector<Patch>{{"/outbounds/-", j("{'type':'dns','tag':'dns-out'}")}} << QStringList()
            << "FATAL[0000] decode config at %1: outbounds[2]: dns outbound is deprecated in sing-box 1.11.0 and "
               "removed in sing-box 1.13.0, use rule actions instead\n";
        QTest::newRow("unknown log level") << ss << std::vector<Patch>{{"/log/level", Json("loud")}} << QStringList()
                                           << "FATAL[0000] decode config at %1: log.level: unknown log level: loud\n";
        // A duration needs a number with a short unit, such as 5s; the space and the written-out
        // word make this one invalid.
        QTest::newRow("bad duration")
            << ss << std::vector<Patch>{{"/outbounds/0/connect_timeout", Json("5 seconds")}} << QStringList()
            << "FATAL[0000] decode config at %1: outbounds[0].connect_timeout: time: invalid duration \"5 seconds\"\n";
    }

    void refusedDocuments()
    {
        QFETCH(QString, sample);
        QFETCH(std::vector<Patch>, patches);
        QFETCH(QStringList, env);
        QFETCH(QString, expected);
        // Each entry is split at its first equals sign, so any later one stays part of the value.
        QProcessEnvironment environment = cleanEnvironment();
        for (const QString &entry : env)
            environment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        QString path;
        const ProcessResult result = check(patched(generated(sample), patches), environment, &path);
        QVERIFY(result.finished);
        // arg() is called only for texts with a %1, because Qt prints a warning when there is no
        // marker to replace.
        QCOMPARE(QString::fromUtf8(result.err), expected.contains(QLatin1String("%1")) ? expected.arg(path) : expected);
        QCOMPARE(result.exitCode, 1);
        // Refusals go to stderr alone, so nothing may appear on stdout.
        QVERIFY(result.out.isEmpty());
    }

    void deprecatedFormsRunWithTheirFlags()
    {
        QProcessEnvironment environment = cleanEnvironment();
        environment.insert(QStringLiteral("ENABLE_DEPRECATED_LEGACY_DNS_SERVERS"), QStringLiteral("true"));
        // "1" here and "true" above cover two accepted spellings of the flag.
        environment.insert(QStringLiteral("ENABLE_DEPRECATED_OUTBOUND_DNS_RULE_ITEM"), QStringLiteral("1"));
        // Both deprecated forms are in one document, so one run must print both warnings, legacy
        // servers first, and still end with 0.
        const Json document =
            patched(generated(QStringLiteral("shadowsocks.json")),
                    {kLegacyServers[0], kLegacyServers[1], {"/dns/rules", j("[{'outbound':'any','server':'local'}]")}});
        QString path;
        const ProcessResult result = check(document, environment, &path);
        QCOMPARE(QString::fromUtf8(result.err), kLegacyWarn + kRuleItemWarn);
        QCOMPARE(result.exitCode, 0);
    }

    void unreadableAndBrokenFiles()
    {
        // This file is never created. The run command can be used here because it ends before any
        // service starts.
        const QString missing = m_dir.filePath(QStringLiteral("missing.json"));
        ProcessResult result = runToEnd(QStringLiteral(SINGBOX_STANDIN),
                                        {QStringLiteral("run"), QStringLiteral("-c"), missing}, cleanEnvironment());
        QCOMPARE(QString::fromUtf8(result.err),
                 QStringLiteral("FATAL[0000] read config at %1: open %1: no such file or directory\n").arg(missing));
        QCOMPARE(result.exitCode, 1);

        const QString broken = m_dir.filePath(QStringLiteral("broken.json"));
        // Valid JSON up to the point where it is cut off, so the file is read but can't be
        // decoded.
        QVERIFY(writeText(broken, "{\"log\": {"));
        result = runToEnd(QStringLiteral(SINGBOX_STANDIN), {QStringLiteral("run"), QStringLiteral("-c"), broken},
                          cleanEnvironment());
        // Only the beginning is compared; the parser's own description of the error after the path
        // is left open.
        QVERIFY(result.err.startsWith("FATAL[0000] decode config at " + broken.toUtf8() + ": "));
        QCOMPARE(result.exitCode, 1);
    }

    void versionOutput()
    {
        const ProcessResult result =
            runToEnd(QStringLiteral(SINGBOX_STANDIN), {QStringLiteral("version")}, cleanEnvironment());
        QCOMPARE(result.exitCode, 0);
        const QList<QByteArray> lines = result.out.split('\n');
        // value(0) gives an empty line when there is no output, so the comparison fails instead of
        // reading past the end of the list.
        QCOMPARE(lines.value(0), QByteArray("sing-box version 1.13.2"));
        // The leading newline makes sure that the label begins a line and is not found somewhere
        // inside another one.
        QVERIFY(result.out.contains("\nEnvironment: go"));
        QVERIFY(result.out.contains("\nTags: "));
        QVERIFY(result.out.contains("\nCGO: "));
        QVERIFY(result.err.isEmpty());

        // The version is a command, not a flag, so the flag form must be refused.
        const ProcessResult flag =
            runToEnd(QStringLiteral(SINGBOX_STANDIN), {QStringLiteral("--version")}, cleanEnvironment());
        QCOMPARE(flag.exitCode, 1);
        QVERIFY(flag.err.contains("FATAL[0000] unknown flag: --version"));
    }
};

QTEST_GUILESS_MAIN(TestSingboxStandinConfig)
#include "tst_singbox_standin_config.moc"
