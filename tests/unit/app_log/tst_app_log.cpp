// The app's log handler: every line to the log file, the console only for
// warnings and errors unless everything is asked for.
#include "app_main/app_log.h"

#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Made without a threshold, so debug lines are on by default and reach the handler. The name is
// what the file line checked below carries.
Q_LOGGING_CATEGORY(lcSample, "palvenor.sample")
}

class TestAppLog : public QObject
{
    Q_OBJECT

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    // Runs after every test and data row, failed ones too. The console function in levels() writes
    // into a local variable of that test, so the handler has to be gone before anything else logs.
    void cleanup() { palvenor::applog::uninstall(); }

    void levels_data()
    {
        // The row names only label the cases: levels() sets the field itself, and the variable is
        // read in defaultFileIsInTheStateFolder().
        QTest::addColumn<bool>("everything");
        QTest::newRow("default") << false;
        QTest::newRow("PALVENOR_LOG=debug") << true;
    }

    void levels()
    {
        QFETCH(bool, everything);
        QTemporaryDir dir;
        palvenor::applog::Settings settings;
        // Neither folder of this path exists in the new temporary directory, so install() has to
        // make both.
        settings.filePath = dir.filePath(QStringLiteral("state/palvenor/palvenor.log"));
        settings.consoleEverything = everything;
        QByteArray console;
        settings.console = [&console](const QByteArray &line) { console += line; };
        QVERIFY(palvenor::applog::install(settings));

        qCDebug(lcSample) << "a debug line";
        qCInfo(lcSample).noquote() << "SingboxService: an info line";
        qCWarning(lcSample) << "a warning line";
        qCCritical(lcSample) << "an error line";

        // Read while the handler is still installed, so each line must have reached the file
        // without waiting for uninstall().
        const QByteArray file = readFile(settings.filePath);
        for (const char *line : {"a debug line", "SingboxService: an info line", "a warning line", "an error line"})
            QVERIFY2(file.contains(line), file.constData());
        QVERIFY(file.contains(" warning palvenor.sample: "));
        QCOMPARE(console.contains("a debug line"), everything);
        QCOMPARE(console.contains("an info line"), everything);
        QVERIFY(console.contains("a warning line"));
        QVERIFY(console.contains("an error line"));
        // Readable by the user only.
        QCOMPARE(QFile::permissions(settings.filePath) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    // Each run starts its file afresh and keeps the previous run's beside it.
    void previousRunIsKept()
    {
        QTemporaryDir dir;
        palvenor::applog::Settings settings;
        settings.filePath = dir.filePath(QStringLiteral("palvenor.log"));
        settings.console = [](const QByteArray &) {};
        QVERIFY(palvenor::applog::install(settings));
        qCInfo(lcSample) << "first run";
        // Installed again with no uninstall() between, which stands for the next start. The old
        // file moves to palvenor.log.1, and palvenor.log holds the new run alone.
        QVERIFY(palvenor::applog::install(settings));
        qCInfo(lcSample) << "second run";
        QVERIFY(!readFile(settings.filePath).contains("first run"));
        QVERIFY(readFile(settings.filePath).contains("second run"));
        QVERIFY(readFile(settings.filePath + QStringLiteral(".1")).contains("first run"));
    }

    void defaultFileIsInTheStateFolder()
    {
        qputenv("XDG_STATE_HOME", "/tmp/palvenor-state-test");
        QCOMPARE(palvenor::applog::defaultLogFilePath(),
                 QStringLiteral("/tmp/palvenor-state-test/palvenor/palvenor.log"));
        qunsetenv("XDG_STATE_HOME");
        // With the variable gone the path falls back to the home folder; only its end is compared
        // because the home differs from machine to machine.
        QVERIFY(palvenor::applog::defaultLogFilePath().endsWith(QStringLiteral("/.local/state/palvenor/palvenor.log")));
        qputenv("PALVENOR_LOG", "debug");
        QVERIFY(palvenor::applog::settingsFromEnvironment().consoleEverything);
        qunsetenv("PALVENOR_LOG");
        QVERIFY(!palvenor::applog::settingsFromEnvironment().consoleEverything);
    }
};

QTEST_GUILESS_MAIN(TestAppLog)
#include "tst_app_log.moc"
