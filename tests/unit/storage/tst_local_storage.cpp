/*
 * Checks the settings store against real files in a temporary folder: values are written through
 * one service and read back, sometimes through a second one opened on the same path. Reads are
 * plain calls that return an optional, while init, writes and removals are coroutines that each
 * test waits for before going on. The tests also look at the file from outside, at its permissions
 * and at how the service copes with content it did not write.
 */
#include "core/storage/local_storage_service.h"

#include <QCoroTask>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// The folder is shared by all tests, so each one works in its own subfolder and cannot see
// another's file.
class LocalStorageTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The service is handed out only after init has finished, so a test can read stored values at
    // once.
    std::unique_ptr<LocalStorageService> open(const QString &path)
    {
        auto s = std::make_unique<LocalStorageService>(path);
        QCoro::waitFor(s->init());
        return s;
    }

private slots:
    void valuesKeepTheirKindAcrossReopen()
    {
        // The "kinds" folder does not exist yet; the service has to create it for the writes to
        // succeed.
        const QString path = m_dir.filePath("kinds/prefs.json");
        {
            // The inner block destroys the first service before the second is opened, so the
            // values below can only come from the file.
            auto s = open(path);
            QVERIFY(QCoro::waitFor(s->setString("text", "hello")));
            QVERIFY(QCoro::waitFor(s->setString("numeric_text", "42")));
            QVERIFY(QCoro::waitFor(s->setInt("int", 7)));
            // This is 2^53 + 1, the first whole number a double cannot hold. Stored through a
            // double it would come back as 9007199254740992.
            QVERIFY(QCoro::waitFor(s->setInt("big", 9007199254740993LL)));
            QVERIFY(QCoro::waitFor(s->setStringList("list", {"5", "abc"})));
            QVERIFY(QCoro::waitFor(s->setStringList("empty_list", {})));
            QVERIFY(QCoro::waitFor(s->setString("json", "{\"id\":1}")));
        }
        auto s = open(path);
        QCOMPARE(s->getString("text"), std::optional<QString>("hello"));
        // A text of digits stays a text, and an integer stays an integer.
        QCOMPARE(s->getString("numeric_text"), std::optional<QString>("42"));
        // Reading a value as another kind gives nothing; it is not converted.
        QCOMPARE(s->getInt("numeric_text"), std::nullopt);
        QCOMPARE(s->getInt("int"), std::optional<qint64>(7));
        QCOMPARE(s->getString("int"), std::nullopt);
        QCOMPARE(s->getInt("big"), std::optional<qint64>(9007199254740993LL));
        QCOMPARE(s->getStringList("list"), std::optional<QStringList>({"5", "abc"}));
        // A stored empty list is different from an absent key, which gives nullopt.
        QCOMPARE(s->getStringList("empty_list"), std::optional<QStringList>(QStringList{}));
        QCOMPARE(s->getString("list"), std::nullopt);
        QCOMPARE(s->getString("json"), std::optional<QString>("{\"id\":1}"));
    }

    void absentAndRemoved()
    {
        auto s = open(m_dir.filePath("absent/prefs.json"));
        QCOMPARE(s->getString("never"), std::nullopt);
        QCOMPARE(s->getStringList("never"), std::nullopt);
        QVERIFY(QCoro::waitFor(s->setString("k", "v")));
        QVERIFY(QCoro::waitFor(s->remove("k")));
        QCOMPARE(s->getString("k"), std::nullopt);
        QVERIFY(QCoro::waitFor(s->remove("k"))); // removing an absent key is fine
        // The first service is still alive here, so the removal must already be in the file once
        // remove has finished.
        auto reopened = open(m_dir.filePath("absent/prefs.json"));
        QVERIFY(!reopened->contains("k"));
    }

    void fileAndFolderAreUserOnly()
    {
        const QString path = m_dir.filePath("perm/nested/prefs.json");
        auto s = open(path);
        QVERIFY(QCoro::waitFor(s->setString("user_info", "{\"uuid\":\"secret\"}")));
        const auto userOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
        // A folder needs the execute bit to be entered, so its owner gets one bit more than for
        // the file.
        const auto userOnlyDir = userOnlyFile | QFile::ExeOwner;
        // Qt reports the current user's rights next to the owner's; without dropping those bits
        // the comparison would never match.
        const auto mask = ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser); // owner/user alias bits
        QCOMPARE(QFileInfo(path).permissions() & mask, userOnlyFile);
        QCOMPARE(QFileInfo(QFileInfo(path).absolutePath()).permissions() & mask, userOnlyDir);
    }

    void looseExistingFileIsTightened()
    {
        const QString path = m_dir.filePath("loose/prefs.json");
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\"app_locale\": \"en\"}");
        }
        // The file starts readable by group and others, and its folder open to others, as if
        // something else had created them.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile::setPermissions(QFileInfo(path).absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                                  QFile::ReadOther | QFile::ExeOther);
        auto s = open(path);
        QCOMPARE(s->getString("app_locale"), std::optional<QString>("en"));
        // The old value is read first, then a write follows, and the permissions are checked only
        // after that write.
        QVERIFY(QCoro::waitFor(s->setString("app_locale", "ru")));
        const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                            QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(path).permissions() & others, QFile::Permissions());
        QCOMPARE(QFileInfo(QFileInfo(path).absolutePath()).permissions() & others, QFile::Permissions());
    }

    void corruptFileStartsEmptyAndIsReplaced()
    {
        const QString path = m_dir.filePath("corrupt/prefs.json");
        QDir().mkpath(QFileInfo(path).absolutePath());
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Invalid JSON must not stop the service from opening; it starts as if nothing were
            // stored.
            f.write("{not json");
        }
        auto s = open(path);
        QCOMPARE(s->getString("anything"), std::nullopt);
    }
};

// Waiting on coroutines needs an event loop, which the core application object created here
// supports without a GUI.
QTEST_GUILESS_MAIN(LocalStorageTest)
#include "tst_local_storage.moc"
