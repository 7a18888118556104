// Text sets: the lookup by locale, the language by class, texts by key, and
// the check that every key any error table names has its three texts.
#include "core/errors/error_message_mapper.h"
#include "core/errors/localized_error_mapper.h"
#include "l10n/app_localizations.h"

#include "l10n_test_support.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Checks the translated texts from the locale down to the single table row. The lookup tests go
// from a QLocale to a text set, the key tests from a set to its texts, and the table tests walk
// the shared l10n tables that the sets read. The last pair takes each key that the two error
// mappers report and requires a row for it in the error table, so a key added to a mapper without
// texts fails here.
class TestAppLocalizations : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void isSupported_data();
    void isSupported();
    void delegateLoadsAtOnce();
    void languageByClass_data();
    void languageByClass();
    void textByKey();
    void errorTextOnlyForErrorKeys();
    void errorVocabulary();
    void everyTableRowHasThreeTexts();
    void everyMappedKeyHasTexts_data();
    void everyMappedKeyHasTexts();
};

void TestAppLocalizations::lookup_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("setName"); // empty: not served

    QTest::newRow("zh_TW") << "zh_TW"
                           << "zh_TW";
    // The script part makes no difference: this names the same language and region as zh_TW.
    QTest::newRow("zh_Hant_TW") << "zh_Hant_TW"
                                << "zh_TW";
    QTest::newRow("en") << "en"
                        << "en";
    QTest::newRow("en_US") << "en_US"
                           << "en";
    QTest::newRow("en_GB") << "en_GB"
                           << "en";
    QTest::newRow("ru_RU") << "ru_RU"
                           << "ru";
    QTest::newRow("ru_UA") << "ru_UA"
                           << "ru";
    // Simplified Chinese is refused and does not fall back to the Traditional texts, though
    // isSupported() answers true for the same locale.
    QTest::newRow("zh_CN") << "zh_CN"
                           << "";
    // QLocale completes a bare "zh" to a likely region, which is not Taiwan, so it is refused too.
    QTest::newRow("zh") << "zh"
                        << "";
    QTest::newRow("fr_FR") << "fr_FR"
                           << "";
    QTest::newRow("de") << "de"
                        << "";
}

void TestAppLocalizations::lookup()
{
    QFETCH(QString, locale);
    QFETCH(QString, setName);
    const QLocale qlocale(locale);
    // An empty set name means that the lookup has to throw; getting a set back is the failure.
    if (setName.isEmpty()) {
        try {
            lookupAppLocalizations(qlocale);
            QFAIL("an unsupported locale was served");
        } catch (const UnsupportedLocaleError &error) {
            const QString what = QString::fromStdString(error.what());
            QVERIFY2(what.startsWith("AppLocalizations.delegate failed to load unsupported locale"), qPrintable(what));
            // The message names the locale as QLocale spells it, which can be longer than the
            // input: "de" becomes "de_DE".
            QVERIFY2(what.contains(qlocale.name()), qPrintable(what));
        }
        return;
    }
    const auto set = lookupAppLocalizations(qlocale);
    QVERIFY(set);
    QCOMPARE(set->localeName(), setName);
    // Each call gives a new set.
    QVERIFY(lookupAppLocalizations(qlocale).get() != set.get());
}

void TestAppLocalizations::isSupported_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("supported");

    QTest::newRow("en_US") << "en_US" << true;
    QTest::newRow("ru") << "ru" << true;
    QTest::newRow("zh_TW") << "zh_TW" << true;
    // The language alone decides here. A true answer is therefore no promise that
    // lookupAppLocalizations() serves the locale: lookup_data() expects zh_CN to be refused.
    QTest::newRow("zh_CN, region not looked at") << "zh_CN" << true;
    QTest::newRow("fr") << "fr" << false;
    QTest::newRow("ja_JP") << "ja_JP" << false;
    QTest::newRow("C") << "C" << false;
}

void TestAppLocalizations::isSupported()
{
    QFETCH(QString, locale);
    QFETCH(bool, supported);
    QCOMPARE(AppLocalizationsDelegate::isSupported(QLocale(locale)), supported);
}

void TestAppLocalizations::delegateLoadsAtOnce()
{
    const AppLocalizationsDelegate delegate;
    // The set is the direct result of load(); there is nothing to wait for.
    const auto set = delegate.load(QLocale("ru_RU"));
    QVERIFY(set);
    QCOMPARE(set->language(), TextLanguage::Russian);
    QVERIFY(!delegate.shouldReload(AppLocalizationsDelegate{}));
}

void TestAppLocalizations::languageByClass_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<TextLanguage>("language");
    QTest::addColumn<QString>("text");

    QTest::newRow("en") << "en" << TextLanguage::English << "Payment failed";
    QTest::newRow("ru") << "ru" << TextLanguage::Russian << "Ошибка оплаты";
    QTest::newRow("zh_TW") << "zh_TW" << TextLanguage::TraditionalChinese << "支付失敗";
    // makeLocalizations() does not know the name "other" and returns the test's own class. Its
    // locale name is "fr", yet it counts as English, so the class decides the language and not the
    // locale name.
    QTest::newRow("other class reads English") << "other" << TextLanguage::English << "Payment failed";
}

void TestAppLocalizations::languageByClass()
{
    QFETCH(QString, which);
    QFETCH(TextLanguage, language);
    QFETCH(QString, text);
    const auto set = makeLocalizations(which);
    QCOMPARE(set->language(), language);
    QCOMPARE(set->text(u"errorPaymentFailed"), text);
}

void TestAppLocalizations::textByKey()
{
    const AppLocalizationsZhTw zh;
    QCOMPARE(zh.findText(u"errorUnknown"), std::optional<QString>(QStringLiteral("未知錯誤，請稍後再試")));
    // findText() reports a miss as nullopt, while text() below hides it behind the key; callers
    // that must know about a miss need the first.
    QCOMPARE(zh.findText(u"noSuchText"), std::nullopt);
    // A missing text shows as its key, never as an empty place.
    QCOMPARE(zh.text(u"noSuchText"), QStringLiteral("noSuchText"));
    QCOMPARE(zh.findText(u""), std::nullopt);
    // Keys are compared with their case: "errorUnknown" is found above, this spelling is not.
    QCOMPARE(zh.findText(u"errorunknown"), std::nullopt);
}

void TestAppLocalizations::errorTextOnlyForErrorKeys()
{
    const AppLocalizationsEn en;
    QCOMPARE(en.errorText(u"errorTicketClosed"), std::optional<QString>(QStringLiteral("Ticket has been closed")));
    // The lookup goes from key to text only; a finished English text is not accepted as a key.
    QCOMPARE(en.errorText(u"Ticket has been closed"), std::nullopt);
    QCOMPARE(en.errorText(u"errorticketclosed"), std::nullopt);
    // Every key outside the error table stays out of the error lookup.
    for (l10n::TextTable table : l10n::textTables().subspan(1)) {
        // The loop leaves out the first table, so the error table has to stay first in
        // textTables(). With another order this check would look at the wrong rows.
        for (const LocalizedText &row : table)
            QVERIFY2(!en.errorText(row.key), qPrintable(row.key.toString()));
    }
}

void TestAppLocalizations::errorVocabulary()
{
    // Letters only, with a capital right after "error": "errorTicketClosed" fits, while
    // "errorticketclosed" or a key with a digit or underscore does not.
    static const QRegularExpression shape(QStringLiteral("^error[A-Z][A-Za-z]*$"));
    QSet<QString> keys;
    for (const LocalizedText &row : l10n::errorTexts()) {
        const QString key = row.key.toString();
        QVERIFY2(shape.match(key).hasMatch(), qPrintable(key));
        keys.insert(key);
    }
    // A set drops repeats, so equal sizes mean that no error key is listed twice.
    QCOMPARE(keys.size(), qsizetype(l10n::errorTexts().size()));
    // The fixed number makes a key added or lost by accident show up; a deliberate change of the
    // error table has to change it too.
    QCOMPARE(keys.size(), 74);
}

void TestAppLocalizations::everyTableRowHasThreeTexts()
{
    // Collected over all tables and not per table, because findText() takes a key without naming a
    // table, and a key used twice would be ambiguous.
    QSet<QString> keys;
    for (l10n::TextTable table : l10n::textTables()) {
        for (const LocalizedText &row : table) {
            const QString key = row.key.toString();
            QVERIFY2(!key.isEmpty(), "a row without a key");
            QVERIFY2(!keys.contains(key), qPrintable("key used twice: " + key));
            keys.insert(key);
            for (QStringView text : {row.en, row.ru, row.zhTw}) {
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable("empty text for " + key));
                // Blanks at either end would show up on screen or in joined texts, so each text
                // has to equal its trimmed form.
                QVERIFY2(text.trimmed() == text, qPrintable("blank around a text of " + key));
            }
            // Compares addresses, not contents: the lookup must lead to this very row. That works
            // because the loop takes the row by reference; a copy would have another address.
            QVERIFY(l10n::findText(row.key) == &row);
        }
    }
}

void TestAppLocalizations::everyMappedKeyHasTexts_data()
{
    QTest::addColumn<QString>("key");
    // The running number keeps the row names apart if a mapper lists the same key more than once.
    int i = 0;
    for (const QString &key : ErrorMessageMapper::keysUsed())
        QTest::addRow("panel mapper %d %s", i++, qPrintable(key)) << key;
    i = 0;
    for (const QString &key : LocalizedErrorMapper::keysUsed())
        QTest::addRow("localized mapper %d %s", i++, qPrintable(key)) << key;
}

void TestAppLocalizations::everyMappedKeyHasTexts()
{
    QFETCH(QString, key);
    // Searches the error table alone, so a key that has texts only in another table fails as well.
    const LocalizedText *row = l10n::findErrorText(key);
    QVERIFY2(row, qPrintable("no texts for " + key));
    QVERIFY(!row->en.isEmpty() && !row->ru.isEmpty() && !row->zhTw.isEmpty());
    // What the panel mapper answers is shown through its texts, not the rules.
    for (const char *which : {"en", "ru", "zh_TW"}) {
        const auto set = makeLocalizations(QString::fromLatin1(which));
        // A key passed in as the message has to come out as that row's text in each language,
        // instead of being matched against the mapper's rules for free text.
        QCOMPARE(LocalizedErrorMapper::getLocalizedError(*set, key), set->text(*row));
    }
}

// No application object is made: these tests use neither an event loop nor a window.
QTEST_APPLESS_MAIN(TestAppLocalizations)
#include "tst_app_localizations.moc"
