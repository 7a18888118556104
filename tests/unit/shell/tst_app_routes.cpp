// The app's route table: every path leads to its screen, the screen's QML is
// compiled in, and "/about" follows the brand.
#include "presentation/shell/app_routes.h"

#include <QFile>
#include <QTest>

// The expected routes are written out by hand instead of being derived from the table, so a
// changed page or shell shows up as a failing row.
class TestAppRoutes : public QObject
{
    Q_OBJECT

private slots:
    void everyPathLeadsToItsScreen_data()
    {
        // The brand travels as a plain int and is cast back to Brand in the test.
        QTest::addColumn<int>("brand");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("inShell");
        QTest::addColumn<QString>("page");
        const int palvenor = int(Brand::palvenor);
        const int zentar = int(Brand::zentar);
        // Pages are given relative to "qrc:/Palvenor/". "/main/settings" and "/settings" name the
        // same page and differ only in being inside the shell or not; "/about" is listed for both
        // brands because its page differs, "/profile" because it does not.
        const struct
        {
            int brand;
            const char *path;
            bool inShell;
            const char *page;
        } rows[] = {
            {palvenor, "/splash", false, "palvenor/pages/PalvenorSplashPage.qml"},
            {palvenor, "/onboarding", false, "palvenor/pages/PalvenorOnboardingPage.qml"},
            {palvenor, "/login", false, "palvenor/pages/PalvenorLoginPage.qml"},
            {palvenor, "/register", false, "palvenor/pages/PalvenorRegisterPage.qml"},
            {palvenor, "/qr-import", false, "pages/import/QRImportPage.qml"},
            {palvenor, "/url-import", false, "pages/import/URLImportPage.qml"},
            {palvenor, "/main/home", true, "palvenor/pages/PalvenorHomePage.qml"},
            {palvenor, "/main/nodes", true, "palvenor/pages/PalvenorNodesPage.qml"},
            {palvenor, "/main/subscription", true, "pages/subscription/SubscriptionPage.qml"},
            {palvenor, "/main/settings", true, "pages/settings/SettingsPage.qml"},
            {palvenor, "/main/servers", true, "zentar/pages/ZentarNodesPage.qml"},
            {palvenor, "/main/account", true, "zentar/pages/ZentarAccountPage.qml"},
            {palvenor, "/settings", false, "pages/settings/SettingsPage.qml"},
            {palvenor, "/forgot-password", false, "pages/auth/ForgotPasswordPage.qml"},
            {palvenor, "/invite", false, "pages/invite/InvitePage.qml"},
            {palvenor, "/support", false, "pages/support/HelpSupportPage.qml"},
            {palvenor, "/profile", false, "pages/about/AboutPage.qml"},
            {palvenor, "/about", false, "palvenor/pages/PalvenorAboutPage.qml"},
            {zentar, "/about", false, "zentar/pages/ZentarAboutPage.qml"},
            {zentar, "/profile", false, "pages/about/AboutPage.qml"},
            {palvenor, "/privacy-policy", false, "pages/legal/PrivacyPolicyPage.qml"},
            {palvenor, "/terms-of-service", false, "pages/legal/TermsOfServicePage.qml"},
        };
        // The brand is part of the row name, since "/about" alone would name two rows. The plus
        // binds tighter than <<, so prefix and page go in as one value.
        for (const auto &row : rows)
            QTest::addRow("%s %s", row.brand == zentar ? "zentar" : "palvenor", row.path)
                << row.brand << QString::fromLatin1(row.path) << row.inShell
                << QStringLiteral("qrc:/Palvenor/") + QLatin1String(row.page);
    }
    void everyPathLeadsToItsScreen()
    {
        QFETCH(int, brand);
        QFETCH(QString, path);
        QFETCH(bool, inShell);
        QFETCH(QString, page);
        const RouteTable table = appRoutes(Brand(brand));
        const auto match = table.match(path);
        // A path without a route gives an empty match, so this check must come before the match is
        // dereferenced.
        QVERIFY(match);
        // A negative shell index means that the route stands outside any shell.
        QCOMPARE(match->shell >= 0, inShell);
        QCOMPARE(match->route.page, QUrl(page));
        // QFile knows resources by a leading colon and not by the qrc scheme, so
        // "qrc:/Palvenor/x.qml" is looked up as ":/Palvenor/x.qml". This catches a route whose QML
        // was left out of the build.
        QVERIFY2(QFile::exists(QStringLiteral(":") + QUrl(page).path()), qPrintable(page));
    }

    void theInstalledRecordIsPalvenor()
    {
        // Called without a brand, the table follows the installed record; "/about" is the path to
        // ask, as its page tells the brands apart.
        QCOMPARE(appRoutes().match(QStringLiteral("/about"))->route.page,
                 QUrl(QStringLiteral("qrc:/Palvenor/palvenor/pages/PalvenorAboutPage.qml")));
    }
};

// No GUI application is needed, because the pages are only looked up and never loaded.
QTEST_GUILESS_MAIN(TestAppRoutes)
#include "tst_app_routes.moc"
