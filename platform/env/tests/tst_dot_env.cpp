/*
 * Tests the environment file reader at two levels: parse() on text through a table of cases, and
 * load() on real files in a temporary directory. Each load test uses its own local DotEnv instead
 * of the process-wide instance, so no values leak between tests.
 */
#include "env/dot_env.h"

#include <QTemporaryDir>
#include <QTest>

using palvenor::env::DotEnv;
using palvenor::env::EnvFileError;

using Values = QHash<QString, QString>;
// The alias is needed here: the comma in the hash's template arguments would split them into two
// macro arguments.
Q_DECLARE_METATYPE(Values)

class DotEnvTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests in the class and deleted with the test object.
    QTemporaryDir m_dir;

    // The file is closed when f goes out of scope on return, so its content is flushed before
    // load() opens the path.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        f.write(content);
        return path;
    }

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Values>("expected");

        QTest::newRow("plain") << "API_BASE_URL=https://panel.test" << Values{{"API_BASE_URL", "https://panel.test"}};
        QTest::newRow("value keeps '=' after the first") << "A=b=c" << Values{{"A", "b=c"}};
        QTest::newRow("comments and blanks skipped") << "# comment\n\n  \nA=1\n#B=2" << Values{{"A", "1"}};
        // The '\r' left over from splitting at '\n' is removed by trimming the line.
        QTest::newRow("blanks trimmed, CRLF") << "  A = 1 \r\nB=2\r\n" << Values{{"A", "1"}, {"B", "2"}};
        QTest::newRow("double quotes keep '#'") << "A=\"x # y\"" << Values{{"A", "x # y"}};
        QTest::newRow("single quotes") << "A='x'" << Values{{"A", "x"}};
        QTest::newRow("unquoted trailing comment") << "A=x # note" << Values{{"A", "x"}};
        QTest::newRow("'#' inside an unquoted value") << "A=x#y" << Values{{"A", "x#y"}};
        QTest::newRow("export prefix") << "export A=1" << Values{{"A", "1"}};
        // "JUNK" has no '=' and "=5" has no key, but "A=" is valid and stores an empty value.
        QTest::newRow("no '=' or no key skipped") << "JUNK\n=5\nA=" << Values{{"A", ""}};
        QTest::newRow("later line wins") << "A=1\nA=2" << Values{{"A", "2"}};
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(Values, expected);
        QCOMPARE(DotEnv::parse(text), expected);
    }

    void missingFileFails()
    {
        DotEnv env;
        try {
            env.load(m_dir.filePath("nope.env"));
            // Reached only if load() did not throw; QFAIL records the failure and returns from the
            // test.
            QFAIL("no error");
        } catch (const EnvFileError &e) {
            QCOMPARE(e.kind(), EnvFileError::Kind::FileNotFound);
        }
        QVERIFY(!env.isLoaded());
    }

    void emptyFileFails_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The file is still created, so the expected error is EmptyFile and not FileNotFound.
        QTest::newRow("zero bytes") << QByteArray();
        QTest::newRow("only blanks") << QByteArray(" \n\t\n");
    }

    void emptyFileFails()
    {
        QFETCH(QByteArray, content);
        DotEnv env;
        // Set beforehand so that the last check can show that a failed load leaves the earlier
        // values in place.
        env.setValues({{"KEEP", "me"}});
        try {
            env.load(writeFile("empty.env", content));
            QFAIL("no error");
        } catch (const EnvFileError &e) {
            QCOMPARE(e.kind(), EnvFileError::Kind::EmptyFile);
        }
        QCOMPARE(env.get("KEEP"), QString("me"));
    }

    void missingKeyIsEmptyText()
    {
        DotEnv env;
        env.load(writeFile("other.env", "OTHER=1\n"));
        QVERIFY(env.isLoaded());
        // A missing key and an empty value look the same through get(); contains() tells them
        // apart.
        QCOMPARE(env.get("API_BASE_URL"), QString());
        QVERIFY(!env.contains("API_BASE_URL"));
        QCOMPARE(env.get("OTHER"), QString("1"));
    }

    void loadsUtf8File()
    {
        DotEnv env;
        env.load(writeFile("full.env", "API_BASE_URL=http://127.0.0.1:9/\nNAME=Пример\n"));
        QCOMPARE(env.get("API_BASE_URL"), QString("http://127.0.0.1:9/"));
        QCOMPARE(env.get("NAME"), QString::fromUtf8("Пример"));
    }
};

QTEST_GUILESS_MAIN(DotEnvTest)
#include "tst_dot_env.moc"
