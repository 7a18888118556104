/*
 * Checks the support functions and the run record with literal inputs, mostly from tables, and the
 * file handling with real files in temporary folders that are removed when each test ends. The
 * returned optionals have two opposite meanings. Functions that create or write something return
 * an error, so an empty result is success; functions that parse or read return the value, so an
 * empty result is failure. No state passes from one test to the next, so they can run alone or in
 * any order.
 */
#include "corvane_support.h"
#include "run_record.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;

namespace {

// lstat() looks at a symbolic link itself instead of following it, and the mask removes the file
// type bits so that the result compares directly with a value such as 0600. A path that cannot be
// read gives 0, which fails such a comparison.
mode_t modeOf(const QString &path)
{
    struct stat st
    {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// Creates an empty file, or empties an existing one. QVERIFY returns from the function it stands
// in, so the helper has to be void; on failure the test is marked failed but its caller carries
// on.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

// There is no init() or cleanup(); whatever a test needs it creates as a local, and the
// QTemporaryDir destructors remove the folders.
class TstCorvaneSupport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both ends of the range 1 to 65535 are accepted, and anything else gives the fallback. The
    // type counts too: the text "8080", the double 8080.0 and true are refused, although QVariant
    // could convert each of them to an integer.
    void ports_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("int") << QVariant(8080) << qint64(8080);
        QTest::newRow("qlonglong") << QVariant(qlonglong(8080)) << qint64(8080);
        QTest::newRow("lowest") << QVariant(1) << qint64(1);
        QTest::newRow("highest") << QVariant(65535) << qint64(65535);
        QTest::newRow("absent") << QVariant() << qint64(10808);
        QTest::newRow("zero") << QVariant(0) << qint64(10808);
        QTest::newRow("negative") << QVariant(-1) << qint64(10808);
        QTest::newRow("too high") << QVariant(65536) << qint64(10808);
        // The shift is done on a qlonglong because 1 << 40 would overflow an int. The value,
        // 1099511627776, tests the range check with a number wider than 32 bits.
        QTest::newRow("huge") << QVariant(qlonglong(1) << 40) << qint64(10808);
        QTest::newRow("text") << QVariant(QStringLiteral("8080")) << qint64(10808);
        QTest::newRow("whole double") << QVariant(8080.0) << qint64(10808);
        QTest::newRow("bool") << QVariant(true) << qint64(10808);
    }

    void ports()
    {
        QFETCH(QVariant, value);
        QFETCH(qint64, expected);
        QCOMPARE(validatedPort(value, kDefaultProxyPort), expected);
    }

    // hasTotals tells whether the body was a JSON object at all. Within an object, a total that is
    // missing or unusable reads as 0 and does not spoil the other one.
    void controllerReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hasTotals");
        QTest::addColumn<qint64>("upload");
        QTest::addColumn<qint64>("download");
        QTest::newRow("reply") << QByteArray(R"({"connections":[],"downloadTotal":2000,"memory":0,"uploadTotal":1000})")
                               << true << qint64(1000) << qint64(2000);
        // This is 2^53 + 1, which a double cannot hold and would round to 9007199254740992. The
        // row fails if the number passes through a double on the way.
        QTest::newRow("beyond 2^53") << QByteArray(R"({"uploadTotal":9007199254740993,"downloadTotal":0})") << true
                                     << qint64(9007199254740993LL) << qint64(0);
        QTest::newRow("int64 max") << QByteArray(R"({"uploadTotal":9223372036854775807})") << true
                                   << std::numeric_limits<qint64>::max() << qint64(0);
        // One more than the largest qint64. It reads as 0 and is neither clamped to the maximum
        // nor wrapped to a negative number.
        QTest::newRow("beyond int64") << QByteArray(R"({"uploadTotal":9223372036854775808})") << true << qint64(0)
                                      << qint64(0);
        QTest::newRow("only upload") << QByteArray(R"({"uploadTotal":500})") << true << qint64(500) << qint64(0);
        QTest::newRow("fraction and text")
            << QByteArray(R"({"uploadTotal":1.5,"downloadTotal":"7"})") << true << qint64(0) << qint64(0);
        // An error object is still an object, so it counts as a reply with both totals 0. That
        // differs from a body that gives no totals: pollArithmetic shows that only the latter
        // leaves the counters' totals alone.
        QTest::newRow("unauthorized") << QByteArray(R"({"message":"Unauthorized"})") << true << qint64(0) << qint64(0);
        QTest::newRow("empty") << QByteArray() << false << qint64(0) << qint64(0);
        QTest::newRow("not json") << QByteArray("<html>") << false << qint64(0) << qint64(0);
        QTest::newRow("array") << QByteArray("[1,2]") << false << qint64(0) << qint64(0);
    }

    void controllerReply()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, hasTotals);
        QFETCH(qint64, upload);
        QFETCH(qint64, download);
        const auto totals = parseControllerTotals(body);
        QCOMPARE(totals.has_value(), hasTotals);
        // Rows without totals stop here, because an empty optional must not be dereferenced; their
        // upload and download columns are only fillers.
        if (totals) {
            QCOMPARE(totals->upload, upload);
            QCOMPARE(totals->download, download);
        }
    }

    // A speed is the new total minus the stored one, and the new total is then stored for the next
    // poll. The steps share one counters object, so their order matters.
    void pollArithmetic()
    {
        StatsCounters counters;
        // First poll after a reset: the speeds are the totals.
        auto speeds = counters.apply(ControllerTotals{1000, 200});
        QCOMPARE(speeds.upload, 1000);
        QCOMPARE(speeds.download, 200);
        // 4000 - 1000 gives 3000 up, and 200 - 200 gives 0 down.
        speeds = counters.apply(ControllerTotals{4000, 200});
        QCOMPARE(speeds.upload, 3000);
        QCOMPARE(speeds.download, 0);
        QCOMPARE(counters.latestSpeeds().upload, 3000);
        // A failed poll keeps the totals: speeds 0.
        speeds = counters.apply(std::nullopt);
        QCOMPARE(speeds.upload, 0);
        // Because the total stays at 4000, the next good reply is measured from there and not from
        // 0.
        QCOMPARE(counters.totalUpload, 4000);
        // A reply without the download total: that total drops to 0.
        speeds = counters.apply(ControllerTotals{4500, 0});
        // 0 - 200 is passed on as a negative speed and not clamped to 0, so whoever reads the
        // speeds must expect values below zero.
        QCOMPARE(speeds.download, -200);
        QCOMPARE(counters.latestSpeeds().download, -200);
        // Both the last speeds and the totals are cleared, which makes the next poll a first one
        // again.
        counters.reset();
        QCOMPARE(counters.latestSpeeds().upload, 0);
        QCOMPARE(counters.totalDownload, 0);
    }

    // Plain signed subtraction would overflow here, which is undefined behaviour in C++. The
    // results stop at the end of the range instead.
    void speedsSaturate()
    {
        constexpr qint64 max = std::numeric_limits<qint64>::max();
        constexpr qint64 min = std::numeric_limits<qint64>::min();
        QCOMPARE(saturatingSub(max, -1), max);
        QCOMPARE(saturatingSub(min, 1), min);
        // 0 - min would be 2^63, one more than the maximum, so even a subtraction from zero can
        // need the limit.
        QCOMPARE(saturatingSub(0, min), max);
        QCOMPARE(saturatingSub(5, 7), -2);
        StatsCounters counters;
        // This first reply only plants the lowest possible total. The next one then asks for max -
        // min, which shows that apply() uses the saturating subtraction too.
        counters.apply(ControllerTotals{min, 0});
        QCOMPARE(counters.apply(ControllerTotals{max, 0}).upload, max);
    }

    void serviceListing()
    {
        // Each line tests one rule: the explanatory heading is skipped, a carriage return and
        // outer spaces are trimmed, a service marked with * is dropped as disabled, and so is an
        // empty line. Spaces and slashes inside a name stay.
        const QString listing = QStringLiteral("An asterisk (*) denotes that a network service is disabled.\n"
                                               "Wi-Fi\r\n"
                                               "  USB 10/100/1000 LAN  \n"
                                               "*Bluetooth PAN\n"
                                               "\n"
                                               "Thunderbolt Bridge\n");
        QCOMPARE(parseServiceListing(listing), QStringList({"Wi-Fi", "USB 10/100/1000 LAN", "Thunderbolt Bridge"}));
        // A listing with nothing but the heading gives an empty list, not an entry made from the
        // heading.
        QCOMPARE(parseServiceListing(QStringLiteral("An asterisk (*) denotes that a network service is disabled.\n")),
                 QStringList());
        // The byte 0xff cannot occur in UTF-8. The whole text is refused; the readable part before
        // it is not returned.
        QVERIFY(!decodeUtf8(QByteArray("Wi-Fi\xff\n")).has_value());
        QCOMPARE(firstLine(QStringLiteral("  sing-box version 1.13.2\nEnvironment: go\n")),
                 QStringLiteral("sing-box version 1.13.2"));
    }

    // The order of the candidates is the order of preference. The files are created from the least
    // preferred to the most preferred, so each new one has to change the answer.
    void executableSearchOrder()
    {
        QTemporaryDir resources;
        QTemporaryDir home;
        QVERIFY(QDir(home.path()).mkpath(".local/bin"));
        const QStringList candidates = singboxCandidates(resources.path(), home.path());
        QCOMPARE(candidates, QStringList({resources.path() + "/sing-box", "/usr/local/bin/sing-box",
                                          "/opt/homebrew/bin/sing-box", home.path() + "/.local/bin/sing-box"}));
        // The two system paths are fixed and cannot be moved into a temporary folder. On a machine
        // with a core installed there, the steps that rely on their absence are skipped.
        const bool systemCore = QFile::exists("/usr/local/bin/sing-box") || QFile::exists("/opt/homebrew/bin/sing-box");
        if (!systemCore) {
            // When none of the candidates exists the result is not empty: it is the /usr/local/bin
            // path, the second candidate, so a caller still has a path to name.
            QCOMPARE(firstExisting(candidates), QStringLiteral("/usr/local/bin/sing-box"));
            touch(home.path() + "/.local/bin/sing-box");
            QCOMPARE(firstExisting(candidates), home.path() + "/.local/bin/sing-box");
        }
        // This holds on any machine, because the resource folder comes before the system paths.
        touch(resources.path() + "/sing-box");
        QCOMPARE(firstExisting(candidates), resources.path() + "/sing-box");
    }

    // In an application bundle the core is looked for first in the bundle's
    // Resources folder, not beside the executable.
    void resourceDirectory_data()
    {
        QTest::addColumn<QString>("applicationDir");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bundle") << "/Applications/Palvenor.app/Contents/MacOS"
                                << "/Applications/Palvenor.app/Contents/Resources";
        // The trailing slash must neither prevent the bundle from being recognised nor survive in
        // the result.
        QTest::newRow("bundle, trailing slash") << "/A/Palvenor.app/Contents/MacOS/"
                                                << "/A/Palvenor.app/Contents/Resources";
        QTest::newRow("plain folder") << "/opt/palvenor/bin"
                                      << "/opt/palvenor/bin";
        // Ending in Contents/MacOS is not enough: without a folder named .app above it, the path
        // comes back unchanged.
        QTest::newRow("MacOS outside a bundle") << "/opt/Contents/MacOS"
                                                << "/opt/Contents/MacOS";
    }

    void resourceDirectory()
    {
        QFETCH(QString, applicationDir);
        QFETCH(QString, expected);
        QCOMPARE(hostResourceDirectory(applicationDir), expected);
        // Checks the two functions together, since the folder only matters as the first place
        // searched.
        QCOMPARE(singboxCandidates(hostResourceDirectory(applicationDir), "/home/u").first(), expected + "/sing-box");
    }

    void proxySetting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("server");
        QTest::addColumn<qint64>("port");
        // The last line also contains the word "Enabled:", with the value 0. It must not be taken
        // for the first line and turn the setting off.
        QTest::newRow("on") << "Enabled: Yes\nServer: 127.0.0.1\nPort: 10808\nAuthenticated Proxy Enabled: 0\n"
                            << true << "127.0.0.1" << qint64(10808);
        QTest::newRow("off") << "Enabled: No\nServer: \nPort: 0\n" << false << "" << qint64(0);
        // Text without the expected keys is no error for the parser: it reads as a setting that is
        // off, with no server and port 0.
        QTest::newRow("garbage") << "** Error: The parameters were not valid." << false << "" << qint64(0);
    }

    void proxySetting()
    {
        QFETCH(QString, text);
        const ProxySetting setting = parseProxySetting(text);
        // QTEST compares with the named column of the current row, so these columns need no
        // QFETCH.
        QTEST(setting.enabled, "enabled");
        QTEST(setting.server, "server");
        QTEST(setting.port, "port");
    }

    // The record of a running core: what is written reads back; anything
    // damaged or foreign reads as no record.
    void coreRecord()
    {
        // The values are, in order, the app's pid and start time, the core's pid and start time,
        // the proxy port and the configuration path. The mark settingsToClear is not given and
        // keeps its default.
        const CoreRecord record{1234, 99, 5678, 100, 10808, "/run/x/singbox_config.json"};
        QCOMPARE(decodeCoreRecord(encodeCoreRecord(record)), std::optional<CoreRecord>(record));
        CoreRecord owed = record;
        owed.settingsToClear = true;
        QCOMPARE(decodeCoreRecord(encodeCoreRecord(owed)), std::optional<CoreRecord>(owed));
        // Written before the mark existed: still a record, owing nothing.
        const auto old = decodeCoreRecord(
            R"({"appPid":1,"appStartTime":2,"corePid":3,"coreStartTime":4,"proxyPort":5,"configPath":"c"})");
        QVERIFY(old.has_value());
        QCOMPARE(old->proxyPort, 5);
        QVERIFY(!old->settingsToClear);
        // After the empty body, the array and the object with missing keys, each entry has one
        // wrong field: a pid as text, a pid of 0, a fractional start time, a port above 65535 and
        // a mark that is not a boolean. The mark may be absent, as above, but if present it must
        // have the right type.
        for (const QByteArray &bad :
             {QByteArray(), QByteArray("[]"), QByteArray("{\"corePid\": 5}"),
              QByteArray(
                  R"({"appPid":1,"appStartTime":1,"corePid":"5","coreStartTime":1,"proxyPort":1,"configPath":""})"),
              QByteArray(
                  R"({"appPid":1,"appStartTime":1,"corePid":0,"coreStartTime":1,"proxyPort":1,"configPath":""})"),
              QByteArray(
                  R"({"appPid":1,"appStartTime":1,"corePid":5,"coreStartTime":1.5,"proxyPort":1,"configPath":""})"),
              QByteArray(
                  R"({"appPid":1,"appStartTime":1,"corePid":5,"coreStartTime":1,"proxyPort":70000,"configPath":""})"),
              QByteArray(R"({"appPid":1,"appStartTime":1,"corePid":5,"coreStartTime":1,"proxyPort":1,"configPath":"",)"
                         R"("settingsToClear":"yes"})")})
            QVERIFY2(!decodeCoreRecord(bad).has_value(), bad.constData());

        QTemporaryDir base;
        // The folder does not exist yet, so writeCoreRecord() has to create it before it can write
        // the record.
        const QString dir = base.path() + "/palvenor";
        QVERIFY(!writeCoreRecord(dir, record).has_value());
        QCOMPARE(modeOf(dir + "/core_record.json"), mode_t(0600));
        QCOMPARE(readCoreRecord(dir), std::optional<CoreRecord>(record));
        removeCoreRecord(dir);
        QVERIFY(!readCoreRecord(dir).has_value());
    }

    // A process is known by pid and start time: a reused pid is not it.
    void processIdentity()
    {
        const auto own = processStartTime(::getpid());
        QVERIFY(own.has_value());
        QVERIFY(isSameProcess(::getpid(), *own));
        // The pid is the same and only the start time is off by one, as it would be for a later
        // process that was given a reused pid.
        QVERIFY(!isSameProcess(::getpid(), *own + 1));
        // Neither 0 nor a negative number is the pid of a single process; kill() would take them
        // to mean a whole group of processes.
        QVERIFY(!processStartTime(0).has_value());
        QVERIFY(!processStartTime(-1).has_value());
    }

    void privateConfigFile()
    {
        QTemporaryDir base;
        const QString dir = base.path() + "/palvenor";
        QVERIFY(!ensurePrivateDirectory(dir).has_value());
        QCOMPARE(modeOf(dir), mode_t(0700));

        // An existing folder with loose permissions is tightened.
        QVERIFY(::chmod(QFile::encodeName(dir).constData(), 0755) == 0);
        QVERIFY(!ensurePrivateDirectory(dir).has_value());
        QCOMPARE(modeOf(dir), mode_t(0700));

        const QString path = dir + "/singbox_config.json";
        QVERIFY(!writeFileAtomically(path, "first").has_value());
        // The mode is loosened so that the next write shows how it works: rewriting the file in
        // place would keep 0644, while replacing it with a new file gives 0600.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        QVERIFY(!writeFileAtomically(path, "second").has_value());
        QCOMPARE(modeOf(path), mode_t(0600)); // a new file, not the old one rewritten
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("second"));
        // After two writes the listing shows the target alone, with no second file beside it.
        QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{"singbox_config.json"});

        // A symbolic link or a file planted in place of the folder is refused.
        const QString planted = base.path() + "/planted";
        // The link leads to a real folder that belongs to this user, so the link itself is the
        // only reason left to refuse it.
        QVERIFY(QFile::link(base.path(), planted));
        QVERIFY(ensurePrivateDirectory(planted).has_value());
        touch(base.path() + "/afile");
        QVERIFY(ensurePrivateDirectory(base.path() + "/afile").has_value());
        // The parent is a regular file, so the folder cannot be created; the write below has to
        // report the same obstacle as an error.
        QVERIFY(ensurePrivateDirectory(base.path() + "/afile/sub").has_value());
        QVERIFY(writeFileAtomically(base.path() + "/afile/sub/x.json", "x").has_value());
    }

    // A folder that another local user created in the shared temporary
    // folder beforehand is not used.
    void foreignFolderRefused()
    {
        // Only root may give a folder to another user, so without root the test is skipped and not
        // failed.
        if (::geteuid() != 0)
            QSKIP("needs root to hand a folder to another user");
        QTemporaryDir base;
        const QString dir = base.path() + "/palvenor-0";
        QVERIFY(QDir().mkdir(dir));
        QVERIFY(::chown(QFile::encodeName(dir).constData(), 65534, 65534) == 0);
        const auto error = ensurePrivateDirectory(dir);
        QVERIFY(error.has_value());
        // The text of the error is checked as well, to show that the owner was the reason. Loose
        // permissions alone would not be refused, since privateConfigFile shows that they are
        // tightened.
        QVERIFY2(error->contains("another user"), qPrintable(*error));
    }
};

QTEST_GUILESS_MAIN(TstCorvaneSupport)
#include "tst_corvane_support.moc"
