// The C++ helpers behind the screens: texts by language, the link opener and
// the clipboard.
#include "l10n/localized_text.h"
#include "presentation/services/clipboard.h"
#include "presentation/services/link_opener.h"
#include "presentation/services/localization.h"

#include "app_router.h"
#include "fake_url_launcher.h"
#include "presentation/theme/theme.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML module is registered only if its plugin is referenced somewhere. Without
// this line "import Palvenor" in the singleton test below can fail to find the module.
Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

class TestUiSupport : public QObject
{
    Q_OBJECT

private slots:
    void languagesAreResolved_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("active");
        QTest::newRow("ru") << "ru"
                            << "ru";
        QTest::newRow("en") << "en"
                            << "en";
        QTest::newRow("en_US") << "en_US"
                               << "en";
        QTest::newRow("zh_TW") << "zh_TW"
                               << "zh_TW";
        // Any Chinese tag resolves to the single Chinese text set, zh_TW, so "zh" and "zh_CN" end
        // there too instead of being ignored.
        QTest::newRow("zh alone") << "zh"
                                  << "zh_TW";
        QTest::newRow("zh_CN") << "zh_CN"
                               << "zh_TW";
        // The test body switches to English before it makes the request. An ignored request
        // therefore leaves "en", while a fall back to the default would show up as "ru".
        QTest::newRow("fr is ignored") << "fr"
                                       << "en";
        QTest::newRow("empty is ignored") << ""
                                          << "en";
    }

    // Each row is also put to the static textLanguageOf, which knows nothing of the active
    // language. It has to reach the same text set by itself, so "fr" and the empty request must
    // give English there as well.
    void languagesAreResolved()
    {
        QFETCH(QString, requested);
        QFETCH(QString, active);
        Localization l10n(nullptr);
        QCOMPARE(l10n.language(), QStringLiteral("ru")); // before anything is set
        // English is set first so that every row starts from a language other than the default
        // "ru". The "ru" row then proves a real switch back.
        l10n.setLanguage(QStringLiteral("en"));
        l10n.setLanguage(requested);
        QCOMPARE(l10n.language(), active);
        // The screens' formatters pick their text set by the same rule.
        QCOMPARE(Localization::textLanguageOf(requested), l10n.localizations().language());
    }

    void aChangeIsSignalledOnce()
    {
        Localization l10n(nullptr);
        // The spy is attached before the first call, so the no-op request for the default language
        // would be caught if it emitted.
        QSignalSpy spy(&l10n, &Localization::languageChanged);
        l10n.setLanguage(QStringLiteral("ru")); // already active
        QCOMPARE(spy.count(), 0);
        l10n.setLanguage(QStringLiteral("zh_TW"));
        // "zh" resolves to zh_TW, which is already active, so this call must stay silent. The
        // total of one comes from the call before it, which shows that resolved languages are
        // compared and not the requested strings.
        l10n.setLanguage(QStringLiteral("zh"));
        QCOMPARE(spy.count(), 1);
    }

    void textsByLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("sheet title, en") << "en"
                                         << "languageSheetTitle"
                                         << "Select Language";
        QTest::newRow("sheet title, ru") << "ru"
                                         << "languageSheetTitle"
                                         << "Выберите язык";
        QTest::newRow("sheet title, zh_TW") << "zh_TW"
                                            << "languageSheetTitle"
                                            << "選擇語言";
        QTest::newRow("nav, ru") << "ru"
                                 << "bottomNavNodes"
                                 << "Серверы";
        QTest::newRow("nav, zh_TW") << "zh_TW"
                                    << "bottomNavSubscribe"
                                    << "訂閱";
        QTest::newRow("nav, en") << "en"
                                 << "bottomNavSettings"
                                 << "Settings";
        // The language asked for is Russian but the expected text is English, so this key must
        // hold the same English word in the Russian column.
        QTest::newRow("English in every language") << "ru"
                                                   << "languageSwitcherNoLanguage"
                                                   << "Language";
        // A missing key is returned as its own text, which keeps a forgotten entry visible on the
        // screen instead of leaving a blank.
        QTest::newRow("unknown key shows itself") << "ru"
                                                  << "noSuchKey"
                                                  << "noSuchKey";
    }

    void textsByLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, text);
        // A new instance has Russian active, so the English and Chinese rows pass the first
        // comparison only if the language argument decides and not the active one.
        Localization l10n(nullptr);
        // Asked by language, whatever is active...
        QCOMPARE(l10n.text(language, key), text);
        // ...and the same once that language is active.
        l10n.setLanguage(language);
        QCOMPARE(l10n.text(l10n.language(), key), text);
    }

    void errorsAreShownInTheLanguage()
    {
        Localization l10n(nullptr);
        // Russian is still active here, as no language was set. The English answer shows that
        // error() follows its argument, just as text() does.
        QCOMPARE(l10n.error(QStringLiteral("en"), QStringLiteral("errorUserNotFound")),
                 QStringLiteral("User not found"));
        QCOMPARE(l10n.error(QStringLiteral("ru"), QStringLiteral("errorUserNotFound")),
                 QStringLiteral("Пользователь не найден"));
    }

    void everyKeyIsUniqueAndComplete()
    {
        // One set spans all the tables, so a key repeated in two different tables fails just like
        // one repeated within a table.
        QSet<QString> seen;
        for (l10n::TextTable table : l10n::textTables()) {
            for (const LocalizedText &row : table) {
                const QString key = row.key.toString();
                // QVERIFY2 leaves the function at the first failure, so the message names one
                // offending key per run.
                QVERIFY2(!seen.contains(key), qPrintable(key));
                seen.insert(key);
                QVERIFY2(!row.en.isEmpty() && !row.ru.isEmpty() && !row.zhTw.isEmpty(), qPrintable(key));
            }
        }
    }

    void linksAreOpenedByScheme_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://palvenor.example/pay?id=1" << true;
        QTest::newRow("http") << "http://palvenor.example" << true;
        QTest::newRow("mailto") << "mailto:support@palvenor.example" << true;
        QTest::newRow("tg") << "tg://resolve?domain=palvenor" << true;
        // Blanks around the link are tolerated, but a blank inside the host, as in the last row,
        // makes the link invalid.
        QTest::newRow("surrounding spaces") << "  https://palvenor.example  " << true;
        // URL schemes are case-insensitive, so the check must work on the normalised scheme and
        // not on the raw text.
        QTest::newRow("upper-case scheme") << "HTTPS://palvenor.example" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("custom scheme") << "smb://host/share" << false;
        QTest::newRow("no scheme") << "palvenor.example" << false;
        // This link parses and has an allowed scheme, yet it is refused for its empty host. The
        // mailto row has no host either and is accepted, so the host rule cannot apply to every
        // scheme.
        QTest::newRow("https without host") << "https:///path" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("does not parse") << "https://exa mple.com" << false;
    }

    void linksAreOpenedByScheme()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        auto launcher = std::make_unique<FakeUrlLauncher>(true);
        // The raw pointer is taken before the move, because the opener owns the launcher
        // afterwards. It stays usable only while the opener keeps that launcher.
        FakeUrlLauncher *fake = launcher.get();
        LinkOpener opener(std::move(launcher));
        QSignalSpy spy(&opener, &LinkOpener::opened);
        QCOMPARE(opener.open(link), opened);
        QCOMPARE(fake->launched.size(), opened ? 1 : 0);
        QCOMPARE(spy.count(), opened ? 1 : 0);
        if (!opened)
            QVERIFY(fake->asked.isEmpty()); // the platform is never asked
    }

    void aLinkThePlatformCannotOpenIsDropped()
    {
        // This launcher answers that it cannot open the link. The link itself passes the scheme
        // check, so the platform is asked once and nothing is launched.
        auto launcher = std::make_unique<FakeUrlLauncher>(false);
        FakeUrlLauncher *fake = launcher.get();
        LinkOpener opener(std::move(launcher));
        QSignalSpy spy(&opener, &LinkOpener::opened);
        QVERIFY(!opener.open(QStringLiteral("https://palvenor.example")));
        QCOMPARE(fake->asked.size(), 1);
        QVERIFY(fake->launched.isEmpty());

        // Asked and tried, but the platform failed: no signal either.
        auto failing = std::make_unique<FakeUrlLauncher>(true, false);
        // The opener takes a new launcher here, so the one behind "fake" may be gone. Don't read
        // "fake" after this line.
        opener.setLauncher(std::move(failing));
        QVERIFY(!opener.open(QStringLiteral("https://palvenor.example")));
        // The spy was attached before both attempts, so zero covers the refused link as well as
        // the failed launch.
        QCOMPARE(spy.count(), 0);
    }

    // The holders drive the C++ instances; QML must see those same objects,
    // in every engine.
    void qmlSingletonsAreTheSharedInstances()
    {
        // The engine is local to the loop body and dies at the end of each round. The second round
        // therefore proves that the shared instances outlive an engine and can be handed to a new
        // one.
        for (int round = 0; round < 2; ++round) {
            QQmlEngine engine;
            // The module's files are compiled into the resources, so the engine has to search
            // there for the import.
            engine.addImportPath(QStringLiteral("qrc:/"));
            QQmlComponent component(&engine);
            component.setData("import QtQml\nimport Palvenor\nQtObject {\n"
                              "  property var theme: Theme\n  property var l10n: Localization\n"
                              "  property var links: LinkOpener\n  property var clipboard: Clipboard\n"
                              "  property var router: AppRouter\n}\n",
                              QUrl());
            std::unique_ptr<QObject> object(component.create());
            // create() returns null when the QML doesn't compile or an import is missing. The
            // component's error text then says why, and the property reads below are never
            // reached.
            QVERIFY2(object, qPrintable(component.errorString()));
            // These comparisons are on addresses: an equal but separate object made by the engine
            // would fail.
            QCOMPARE(object->property("theme").value<QObject *>(), Theme::instance());
            QCOMPARE(object->property("l10n").value<QObject *>(), Localization::instance());
            QCOMPARE(object->property("links").value<QObject *>(), LinkOpener::instance());
            QCOMPARE(object->property("clipboard").value<QObject *>(), Clipboard::instance());
            QCOMPARE(object->property("router").value<QObject *>(), AppRouter::router());
        }
        // The engines are gone; the instances stay.
        QVERIFY(Theme::instance()->metaObject());
        // Reading a real value, and not just the pointer, shows that the router still works after
        // both engines have been destroyed.
        QCOMPARE(AppRouter::router()->initialLocation(), QStringLiteral("/splash"));
    }

    void clipboardKeepsPlainText()
    {
        Clipboard clipboard(nullptr);
        QSignalSpy spy(&clipboard, &Clipboard::textChanged);
        clipboard.setText(QStringLiteral("vless://example"));
        QCOMPARE(clipboard.text(), QStringLiteral("vless://example"));
        // The change notice may arrive through the event loop, so the check keeps processing
        // events until it comes or the wait times out. At least one is asked for, since a platform
        // may report one change more than once.
        QTRY_VERIFY(spy.count() >= 1);
    }
};

// The clipboard and the QML engine's types need a GUI application, so this test can't use the
// guiless main.
QTEST_MAIN(TestUiSupport)
#include "tst_ui_support.moc"
