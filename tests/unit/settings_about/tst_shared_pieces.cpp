// The pieces the about and settings screens of every brand share: the
// version shown on screen, the link opener's allow-list per use, the support
// mailbox built from the website link, and the open-source licence list.
#include "core/config/app_version.h"
#include "presentation/services/brand_info.h"
#include "presentation/services/link_opener.h"
#include "presentation/services/open_source_licences.h"

#include "fake_url_launcher.h"

#include <QGuiApplication>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

// Qt Test runs each private slot as a test, except the ones ending in _data, which fill the row
// table for the slot of the same name. No state lives in the class: each test builds its own
// opener, record or model, so the tests do not depend on their order.
class TestSharedPieces : public QObject
{
    Q_OBJECT

private slots:
    void theVersionIsTheProjectVersion()
    {
        // The macro has to expand to a string literal, because QStringLiteral works on literals
        // only.
        QCOMPARE(palvenor::appVersion(), QStringLiteral(PALVENOR_TEST_PROJECT_VERSION));
        // A default BrandInfo must repeat the same value, so the version on screen cannot drift
        // from the one the core reports.
        QCOMPARE(BrandInfo().version(), palvenor::appVersion());
    }

    void linksAreOpenedOnlyAsTheirUse_data()
    {
        // QFETCH finds a column by this name and insists on the same type, so a change here must
        // be repeated in the test below.
        QTest::addColumn<QString>("link");
        QTest::addColumn<LinkOpener::Use>("use");
        QTest::addColumn<bool>("opened");
        using U = LinkOpener::Use;
        QTest::newRow("website https") << "https://palvenor.app" << U::Website << true;
        QTest::newRow("website with a path") << "https://palvenor.app/download?x=1" << U::Website << true;
        QTest::newRow("website http") << "http://palvenor.app" << U::Website << false;
        QTest::newRow("website mailto") << "mailto:support@palvenor.app" << U::Website << false;
        QTest::newRow("website tg") << "tg://resolve?domain=palvenor" << U::Website << false;
        QTest::newRow("website javascript") << "javascript:alert(1)" << U::Website << false;
        QTest::newRow("website file") << "file:///etc/passwd" << U::Website << false;
        // The scheme is right but the host between the slashes is empty, so matching https alone
        // is not enough for a website.
        QTest::newRow("website without host") << "https:///x" << U::Website << false;
        QTest::newRow("website empty") << "" << U::Website << false;
        QTest::newRow("telegram https") << "https://t.me/palvenor" << U::Telegram << true;
        QTest::newRow("telegram http") << "http://t.me/palvenor" << U::Telegram << false;
        // Even for Telegram only the https form passes; the app's own tg scheme is refused.
        QTest::newRow("telegram tg") << "tg://resolve?domain=palvenor" << U::Telegram << false;
        QTest::newRow("support mailto") << "mailto:support@palvenor.app" << U::SupportMail << true;
        QTest::newRow("support https") << "https://palvenor.app" << U::SupportMail << false;
        // A mail link must carry an address; the bare scheme does not count.
        QTest::newRow("support empty mailto") << "mailto:" << U::SupportMail << false;
        QTest::newRow("support empty") << "" << U::SupportMail << false;
        QTest::newRow("any http") << "http://palvenor.app" << U::Any << true;
        QTest::newRow("any mailto") << "mailto:a@b.example" << U::Any << true;
        // Any is wider than the other uses but still a list: http and mailto pass, file does not.
        QTest::newRow("any file") << "file:///etc/passwd" << U::Any << false;
    }

    void linksAreOpenedOnlyAsTheirUse()
    {
        QFETCH(QString, link);
        QFETCH(LinkOpener::Use, use);
        QFETCH(bool, opened);
        auto launcher = std::make_unique<FakeUrlLauncher>();
        // The raw pointer is taken before the move, since launcher is null afterwards, and it is
        // how the test reads what reached the fake.
        FakeUrlLauncher *fake = launcher.get();
        LinkOpener opener(std::move(launcher));
        // The spy has to be connected before openAs, or the signal would be missed.
        QSignalSpy spy(&opener, &LinkOpener::opened);
        // Return value, launch and signal must agree. The row "website http" expects false, then 0
        // launches and 0 signals; "any http" expects true, then 1 of each.
        QCOMPARE(opener.openAs(link, use), opened);
        QCOMPARE(fake->launched.size(), opened ? 1 : 0);
        QCOMPARE(spy.count(), opened ? 1 : 0);
        // A refused link never reaches the platform.
        QCOMPARE(fake->asked.size(), opened ? 1 : 0);
    }

    void theNamedOpenersKeepTheirAllowLists()
    {
        auto launcher = std::make_unique<FakeUrlLauncher>();
        FakeUrlLauncher *fake = launcher.get();
        LinkOpener opener(std::move(launcher));
        // Each link here is one that another use would accept, so a named opener wired to the
        // wrong use would fail. The refusals come first so that the fake can be checked as
        // untouched before the accepted links reach it.
        QVERIFY(!opener.openWebsite(QStringLiteral("mailto:support@palvenor.app")));
        QVERIFY(!opener.openTelegram(QStringLiteral("http://t.me/palvenor")));
        QVERIFY(!opener.openSupportMail(QStringLiteral("https://palvenor.app")));
        QVERIFY(fake->asked.isEmpty());
        QVERIFY(opener.openWebsite(QStringLiteral("https://palvenor.app/")));
        QVERIFY(opener.openTelegram(QStringLiteral("https://t.me/palvenor")));
        QVERIFY(opener.openSupportMail(QStringLiteral("mailto:support@palvenor.app")));
        // Three accepted links and nothing left over from the refused ones.
        QCOMPARE(fake->launched.size(), 3);
    }

    void theSupportMailboxIsAtTheWebsitesHost_data()
    {
        QTest::addColumn<QString>("website");
        QTest::addColumn<QString>("mail");
        QTest::newRow("plain") << "https://palvenor.app"
                               << "mailto:support@palvenor.app";
        QTest::newRow("trailing slash") << "https://x.example/"
                                        << "mailto:support@x.example";
        QTest::newRow("with a path") << "https://x.example/help/contact?lang=en#top"
                                     << "mailto:support@x.example";
        QTest::newRow("http") << "http://x.example"
                              << "mailto:support@x.example";
        // The port belongs to the web server, so 8443 must not end up in the mail address.
        QTest::newRow("with a port") << "https://x.example:8443/"
                                     << "mailto:support@x.example";
        QTest::newRow("upper case host") << "https://X.Example"
                                         << "mailto:support@x.example";
        QTest::newRow("surrounding spaces") << "  https://x.example  "
                                            << "mailto:support@x.example";
        // Without a scheme a URL parser reads "x.example" as a relative path, which leaves no host
        // to build a mailbox from.
        QTest::newRow("no scheme") << "x.example"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
        // A space is not allowed in a host name, so the result is empty rather than a mailbox at
        // half a host.
        QTest::newRow("does not parse") << "https://exa mple.com"
                                        << "";
    }

    void theSupportMailboxIsAtTheWebsitesHost()
    {
        QFETCH(QString, website);
        QFETCH(QString, mail);
        QCOMPARE(LinkOpener::supportMailLink(website), mail);
        // The record is a copy with only the website replaced, which shows that BrandInfo derives
        // the mailbox from the record it was given and not from a fixed address.
        BrandConfig record = BrandConfig::palvenorConfig();
        record.websiteUrl = website;
        QCOMPARE(BrandInfo(record).supportMailLink(), mail);
        // Whatever the website, what comes out is opened as a mail link or
        // not at all.
        auto launcher = std::make_unique<FakeUrlLauncher>();
        FakeUrlLauncher *fake = launcher.get();
        LinkOpener opener(std::move(launcher));
        QCOMPARE(opener.openSupportMail(mail), !mail.isEmpty());
        QCOMPARE(fake->launched.size(), mail.isEmpty() ? 0 : 1);
    }

    void theLicenceListNamesWhatTheAppShipsWith()
    {
        const QList<OpenSourceComponent> &components = openSourceComponents();
        QStringList names;
        for (const OpenSourceComponent &component : components)
            names << component.name;
        const QStringList expected{
            QStringLiteral("Qt"),
            QStringLiteral("QCoro"),
            QStringLiteral("QtKeychain"),
            QStringLiteral("JSON for Modern C++ (nlohmann/json)"),
            QStringLiteral("Material Icons"),
            QStringLiteral("Noto Color Emoji"),
        };
        // Comparing whole lists fixes the order and the count as well as the names, so a component
        // added to or dropped from the app's list needs the same change here.
        QCOMPARE(names, expected);
        QSet<QString> knownLicences{QStringLiteral("LGPL-3.0-only"), QStringLiteral("MIT"),
                                    QStringLiteral("BSD-2-Clause"), QStringLiteral("Apache-2.0"),
                                    QStringLiteral("OFL-1.1")};
        for (const OpenSourceComponent &component : components) {
            // The component's name is the failure message, because the loop would otherwise not
            // tell which entry failed. The first failure ends the test.
            QVERIFY2(knownLicences.contains(component.spdx), qPrintable(component.name));
            QVERIFY2(!component.usage.isEmpty() && !component.licence.isEmpty(), qPrintable(component.name));
            QVERIFY2(component.homepage.startsWith(QLatin1String("https://")), qPrintable(component.name));
            // The licence text carries the component's copyright notice.
            QVERIFY2(component.licenceText.startsWith(component.copyright), qPrintable(component.name));
        }
    }

    void theLicenceModelShowsEveryComponent()
    {
        LicenceListModel model;
        const QList<OpenSourceComponent> &components = openSourceComponents();
        QCOMPARE(model.rowCount(), components.size());
        QCOMPARE(model.count(), components.size());
        const QHash<int, QByteArray> roles = model.roleNames();
        // QML delegates reach the data by these role names, so renaming one breaks the delegates
        // that use it.
        QCOMPARE(roles.value(LicenceListModel::NameRole), QByteArray("name"));
        QCOMPARE(roles.value(LicenceListModel::LicenceTextRole), QByteArray("licenceText"));
        // Row n of the model must be entry n of the list, with no sorting or filtering in between.
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            QCOMPARE(model.data(index, LicenceListModel::NameRole).toString(), components.at(row).name);
            QCOMPARE(model.data(index, LicenceListModel::SpdxRole).toString(), components.at(row).spdx);
            QCOMPARE(model.data(index, LicenceListModel::LicenceTextRole).toString(), components.at(row).licenceText);
        }
        // One row past the end: with six components the rows run from 0 to 5, and asking for row 6
        // must give an invalid value instead of reading beyond the list.
        QVERIFY(!model.data(model.index(components.size()), LicenceListModel::NameRole).isValid());
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file needs
// its generated code in the same file.
QTEST_MAIN(TestSharedPieces)
#include "tst_shared_pieces.moc"
