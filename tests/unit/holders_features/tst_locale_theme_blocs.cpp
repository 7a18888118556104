// LocaleBloc and ThemeBloc over a real preference file: what they load from
// stored values (of the right type and of the wrong one), what they store on
// a change and what they publish.
#include "core/storage/local_storage_service.h"
#include "presentation/holders/locale/locale_bloc.h"
#include "presentation/holders/theme/theme_bloc.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// localeLoad() has data columns of these two types, and QTest stores its columns through the
// meta-type system.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(CurrencyType)

namespace {

// A preference store whose file starts with `json`.
std::shared_ptr<LocalStorageService> storeWith(const QTemporaryDir &dir, const QByteArray &json)
{
    // fileOf() and breakWrites() build the same path, so the file name must stay equal in all
    // three.
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    QFile file(path);
    // A short write counts as a failure too, since a cut-off JSON text would test something other
    // than the row says.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size())
        qFatal("cannot write the preference fixture");
    // Closing flushes the buffered bytes. Without it the store could read an empty file in init().
    file.close();
    auto prefs = std::make_shared<LocalStorageService>(path);
    QCoro::waitFor(prefs->init());
    return prefs;
}

// What the file holds now.
QJsonObject fileOf(const QTemporaryDir &dir)
{
    // A file that cannot be opened and a text that is not a JSON object both give an empty object.
    // Callers must therefore tell a missing key from a stored 0 themselves.
    QFile file(dir.filePath(QStringLiteral("prefs.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Makes every later write of `prefs` fail: the file's place becomes a folder.
void breakWrites(const QTemporaryDir &dir)
{
    // The file has to go first, because mkdir() fails while a file of that name exists. Call this
    // only after the store is loaded, or there is nothing to read.
    const QString path = dir.filePath(QStringLiteral("prefs.json"));
    QFile::remove(path);
    QDir(dir.path()).mkdir(QStringLiteral("prefs.json"));
}

// Counts the states published while `action` runs. Whatever the holder published before, such as
// during loading, is left out.
template <typename Holder>
int countStates(Holder &holder, const std::function<void()> &action)
{
    int count = 0;
    const QMetaObject::Connection connection = holder.listen([&count](const auto &) { ++count; });
    action();
    // The listener refers to the local `count`, so it must be gone before this function returns.
    QObject::disconnect(connection);
    return count;
}

} // namespace

// The tests share nothing: they build their own folder, store and holder, so they can run alone or
// in any order.
class TestLocaleThemeBlocs : public QObject
{
    Q_OBJECT

    // -1 in "mode": the stored value is not used.
    static void addThemeRows(bool withFraction)
    {
        // The fraction row is left out for themeLoad(), which stores the value again through
        // setInt(). There toInteger() would turn 0.5 into its default 0, and the row would test
        // system instead of a fraction.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("mode");

        QTest::newRow("nothing stored: dark") << QByteArray("{}") << 2;
        QTest::newRow("0 system") << QByteArray(R"({"app_theme_mode":0})") << 0;
        QTest::newRow("1 light") << QByteArray(R"({"app_theme_mode":1})") << 1;
        QTest::newRow("2 dark") << QByteArray(R"({"app_theme_mode":2})") << 2;
        QTest::newRow("3 not a mode") << QByteArray(R"({"app_theme_mode":3})") << -1;
        // The -1 in the JSON is the stored number; the one at the end is the mark for "not used".
        QTest::newRow("-1 not a mode") << QByteArray(R"({"app_theme_mode":-1})") << -1;
        QTest::newRow("a text") << QByteArray(R"({"app_theme_mode":"1"})") << -1;
        // (A fraction can only be put in through the file.)
        if (withFraction)
            QTest::newRow("a fraction") << QByteArray(R"({"app_theme_mode":0.5})") << -1;
    }

private Q_SLOTS:
    void localeLoad_data()
    {
        // `locale`, `currency` and `entry` are the expected results. `entry` is the English name
        // of the matching supported language, or no value when none matches.
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<CurrencyType>("currency");
        QTest::addColumn<std::optional<QString>>("entry");

        // QTest accepts a plain literal for a QString column, but not for an optional one, so the
        // names are wrapped here to match the column type exactly.
        const auto entry = [](const char *name) { return std::optional<QString>(QString::fromUtf8(name)); };
        QTest::newRow("nothing stored") << QByteArray("{}") << "ru" << CurrencyType::rub << entry("Russian");
        QTest::newRow("zh_TW") << QByteArray(R"({"app_locale":"zh_TW"})") << "zh_TW" << CurrencyType::twd
                               << entry("Traditional Chinese");
        QTest::newRow("en_US matches the English entry")
            << QByteArray(R"({"app_locale":"en_US"})") << "en_US" << CurrencyType::usd << entry("English");
        // Only the first two parts count: "en_GB_x" becomes en_GB, which still finds the English
        // entry through its language.
        QTest::newRow("further parts ignored")
            << QByteArray(R"({"app_locale":"en_GB_x"})") << "en_GB" << CurrencyType::usd << entry("English");
        QTest::newRow("stored currency wins")
            << QByteArray(R"({"app_locale":"en","app_currency":2})") << "en" << CurrencyType::eur << entry("English");
        // Neither -1 nor 7 in the next row is a currency, so the number is dropped and the
        // language decides: en gives usd, zh_TW gives twd.
        QTest::newRow("currency -1 follows the language")
            << QByteArray(R"({"app_locale":"en","app_currency":-1})") << "en" << CurrencyType::usd << entry("English");
        QTest::newRow("currency 7 follows the language")
            << QByteArray(R"({"app_locale":"zh_TW","app_currency":7})") << "zh_TW" << CurrencyType::twd
            << entry("Traditional Chinese");
        // The currency follows the language alone, so zh_CN still gives twd. The entry needs the
        // region as well, so the Traditional Chinese one is not shown for it.
        QTest::newRow("another Chinese region")
            << QByteArray(R"({"app_locale":"zh_CN"})") << "zh_CN" << CurrencyType::twd << std::optional<QString>();
        QTest::newRow("a language without an entry")
            << QByteArray(R"({"app_locale":"de"})") << "de" << CurrencyType::rub << std::optional<QString>();
        // Language and region are replaced separately, iw by he and BU by MM. Hebrew has no
        // currency of its own here and falls back to rub.
        QTest::newRow("deprecated codes replaced")
            << QByteArray(R"({"app_locale":"iw_BU"})") << "he_MM" << CurrencyType::rub << std::optional<QString>();
        // A value of the wrong type discards both keys. The valid currency 1 would have given usd,
        // yet the result is the default pair ru and rub. The next two rows show the same from the
        // other side: a bad currency also discards a valid language.
        QTest::newRow("language not a text")
            << QByteArray(R"({"app_locale":5,"app_currency":1})") << "ru" << CurrencyType::rub << entry("Russian");
        QTest::newRow("currency a text") << QByteArray(R"({"app_locale":"en","app_currency":"2"})") << "ru"
                                         << CurrencyType::rub << entry("Russian");
        QTest::newRow("currency a fraction") << QByteArray(R"({"app_locale":"zh_TW","app_currency":2.5})") << "ru"
                                             << CurrencyType::rub << entry("Russian");
        QTest::newRow("language a list") << QByteArray(R"({"app_locale":["en"]})") << "ru" << CurrencyType::rub
                                         << entry("Russian");
    }

    void localeLoad()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, locale);
        QFETCH(CurrencyType, currency);
        QFETCH(std::optional<QString>, entry);

        // The folder is declared before the holder, so it is removed only after the holder is
        // destroyed.
        QTemporaryDir dir;
        LocaleBloc holder(storeWith(dir, stored));
        // storeWith() has already read the file, but the holder does not count as loaded until
        // loadLocale() applies the values.
        QCOMPARE(holder.isLoaded(), false);

        // The checks follow without a turn of the event loop, so loadLocale() must have set the
        // state by the time it returns.
        holder.loadLocale();

        QCOMPARE(holder.state().locale.name(), locale);
        QCOMPARE(holder.state().currency, currency);
        QCOMPARE(holder.state().isLoaded, true);
        const std::optional<SupportedLocale> current = holder.currentSupportedLocale();
        QCOMPARE(current ? std::optional<QString>(current->name) : std::optional<QString>(), entry);
        QCOMPARE(holder.locale(), locale);
        // The item for the screens cannot be absent, so a language without an entry gives an
        // invalid item with an empty name.
        const SupportedLocaleItem shown = holder.currentSupportedLocaleItem();
        QCOMPARE(shown.isValid(), entry.has_value());
        QCOMPARE(shown.name(), entry.value_or(QString()));
    }

    void localeChange_data()
    {
        // `storedCurrency` is the number written to the file: 0 rub, 1 usd, 4 twd. `published` is
        // how many states the change sends out.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("storedLocale");
        QTest::addColumn<int>("storedCurrency");
        QTest::addColumn<int>("published");

        QTest::newRow("English") << "en"
                                 << "en" << 1 << 1;
        QTest::newRow("Traditional Chinese") << "zh_TW"
                                             << "zh_TW" << 4 << 1;
        QTest::newRow("the face's dash form") << "zh-TW"
                                              << "zh_TW" << 4 << 1;
        // The current language again: both keys are written, nothing published.
        QTest::newRow("Russian while Russian") << "ru"
                                               << "ru" << 0 << 0;
        // A language without an entry is accepted and stored, with the fallback currency 0. The
        // currency stays the same, but the language differs, so one state is published.
        QTest::newRow("another language") << "de"
                                          << "de" << 0 << 1;
    }

    void localeChange()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, storedLocale);
        QFETCH(int, storedCurrency);
        QFETCH(int, published);

        QTemporaryDir dir;
        // The file has no language, so the holder starts from ru, and finding "app_locale"
        // afterwards proves that the change wrote it.
        auto prefs = storeWith(dir, R"({"app_currency":0})");
        LocaleBloc holder(prefs);
        holder.loadLocale();
        QCOMPARE(holder.state().currency, CurrencyType::rub);
        // Language and currency must arrive in one state: "en" changes both, from ru and 0 to en
        // and 1, and still counts as 1.
        QCOMPARE(countStates(holder, [&] { holder.changeLocale(chosen); }), published);

        QCOMPARE(holder.locale(), storedLocale);
        QCOMPARE(int(holder.state().currency), storedCurrency);
        QVERIFY(holder.state().isLoaded);
        const QJsonObject file = fileOf(dir);
        QCOMPARE(file.value("app_locale").toString(), storedLocale);
        // toInt() also gives 0 for a missing key or a text, so the rows that expect 0 need this
        // check of the type.
        QVERIFY(file.value("app_currency").isDouble());
        QCOMPARE(file.value("app_currency").toInt(), storedCurrency);
    }

    // A stored language that is loaded keeps its stored currency until the
    // next change sets the currency of the language again.
    void storedCurrencyLastsUntilTheNextChange()
    {
        QTemporaryDir dir;
        LocaleBloc holder(storeWith(dir, R"({"app_locale":"en","app_currency":2})"));
        holder.loadLocale();
        QCOMPARE(holder.state().currency, CurrencyType::eur);

        // The language is the same, but the currency is worked out again: en gives usd, which
        // replaces the stored eur.
        holder.changeLocale(QStringLiteral("en"));

        QCOMPARE(holder.state().currency, CurrencyType::usd);
        QCOMPARE(fileOf(dir).value("app_currency").toInt(), 1);
    }

    void changeBeforeLoadKeepsIsLoadedFalse()
    {
        QTemporaryDir dir;
        LocaleBloc holder(storeWith(dir, "{}"));
        holder.changeLocale(QStringLiteral("en"));
        // The last member is isLoaded: a change alone does not set it. The outer parentheses keep
        // the commas inside the braces from splitting the macro's arguments.
        QCOMPARE(holder.state(), (LocaleState{AppLocale(QStringLiteral("en")), CurrencyType::usd, false}));
    }

    // The new language shows even when it cannot be stored; the currency
    // then stays as it was.
    void failedWriteStillShowsTheLanguage()
    {
        QTemporaryDir dir;
        auto prefs = storeWith(dir, "{}");
        LocaleBloc holder(prefs);
        holder.loadLocale();
        // Broken only after loading, so the holder starts from a normal ru and rub state.
        breakWrites(dir);
        // The expected warning must be announced before the call that logs it; if it never comes,
        // the test fails.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be stored"));

        holder.changeLocale(QStringLiteral("zh_TW"));

        // A stored change to zh_TW would have given twd. Here rub stays beside the new language,
        // and isLoaded stays true.
        QCOMPARE(holder.state(),
                 (LocaleState{AppLocale(QStringLiteral("zh"), QStringLiteral("TW")), CurrencyType::rub, true}));
    }

    void supportedLocales()
    {
        const QList<SupportedLocale> &entries = LocaleBloc::supportedLocales();
        // The order is part of the check, because the rows below are compared with these entries
        // by index.
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(0).locale.name(), QStringLiteral("ru"));
        QCOMPARE(entries.at(0).nativeName, QStringLiteral("Русский"));
        QCOMPARE(entries.at(0).flag, QString::fromUtf8("\xF0\x9F\x87\xB7\xF0\x9F\x87\xBA"));
        QCOMPARE(entries.at(1).locale.name(), QStringLiteral("en"));
        QCOMPARE(entries.at(1).flag, QString::fromUtf8("\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8"));
        QCOMPARE(entries.at(2).locale.name(), QStringLiteral("zh_TW"));
        QCOMPARE(entries.at(2).name, QStringLiteral("Traditional Chinese"));
        QCOMPARE(entries.at(2).nativeName, QStringLiteral("繁體中文"));
        QCOMPARE(entries.at(2).flag, QString::fromUtf8("\xF0\x9F\x80\x84"));

        // The screens' rows: the same entries, in the same order.
        QTemporaryDir dir;
        LocaleBloc holder(storeWith(dir, "{}"));
        SupportedLocaleListModel *rows = holder.supportedLocaleRows();
        QCOMPARE(rows->rowCount(), entries.size());
        // The views read the entry by its role name, so renaming "language" would break them even
        // though the enum value still compiles.
        const QByteArray role = rows->roleNames().value(SupportedLocaleListModel::LanguageRole);
        QCOMPARE(role, QByteArray("language"));
        for (int row = 0; row < rows->rowCount(); ++row) {
            const auto item =
                rows->index(row).data(SupportedLocaleListModel::LanguageRole).value<SupportedLocaleItem>();
            QCOMPARE(item.entry(), std::optional(entries.at(row)));
        }
        // The entry is served under its own role only; a view that relies on the default display
        // text gets nothing.
        QVERIFY(!rows->index(0).data(Qt::DisplayRole).isValid());

        // currencyOf() takes the bare language code, without a region. A language it does not
        // list, such as fr, gets rub.
        QCOMPARE(LocaleBloc::currencyOf(QStringLiteral("ru")), CurrencyType::rub);
        QCOMPARE(LocaleBloc::currencyOf(QStringLiteral("en")), CurrencyType::usd);
        QCOMPARE(LocaleBloc::currencyOf(QStringLiteral("zh")), CurrencyType::twd);
        QCOMPARE(LocaleBloc::currencyOf(QStringLiteral("fr")), CurrencyType::rub);
    }

    void themeLoad_data() { addThemeRows(false); }
    // -1: the stored value is not used and the mode stays as it was. The
    // holder starts from light here, so a value taken as dark would show.
    void themeLoad()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, mode);

        QTemporaryDir dir;
        auto prefs = storeWith(dir, stored);
        ThemeBloc holder(prefs);
        // Light, without touching the stored value under test.
        holder.changeTheme(ThemeBloc::Mode::Light);
        // changeTheme() has just stored 1 over the row's value, so it is put back with its own
        // type: a text through setString(), a number through setInt(), and a missing key by
        // removing it. Without this, initialize() would read 1 in all the rows.
        QJsonObject restored = QJsonDocument::fromJson(stored).object();
        if (restored.contains("app_theme_mode") && restored.value("app_theme_mode").isString())
            QCoro::waitFor(prefs->setString("app_theme_mode", restored.value("app_theme_mode").toString()));
        else if (restored.contains("app_theme_mode"))
            QCoro::waitFor(prefs->setInt("app_theme_mode", restored.value("app_theme_mode").toInteger()));
        else
            QCoro::waitFor(prefs->remove("app_theme_mode"));

        holder.initialize();

        // For an unused value the mode set above must remain: a stored 3 gives 1, light. An empty
        // store is different, as it means dark and gives 2.
        QCOMPARE(int(holder.themeMode()), mode == -1 ? 1 : mode);
    }

    // Straight from the file at start, the state being the initial dark.
    void themeLoadFromTheFile_data() { addThemeRows(true); }

    void themeLoadFromTheFile()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, mode);

        QTemporaryDir dir;
        // Nothing is changed before initialize(), so the value is read with the type it has in the
        // file, including the fraction.
        ThemeBloc holder(storeWith(dir, stored));
        const int published = countStates(holder, [&] { holder.initialize(); });
        QCOMPARE(int(holder.themeMode()), mode == -1 ? 2 : mode);
        // A state is published only when the mode differs from the initial dark: stored 0 and 1
        // give one, stored 2 and the unused values give none.
        QCOMPARE(published, mode == -1 || mode == 2 ? 0 : 1);
    }

    // The new mode shows before it is stored; the same mode again is stored
    // again and publishes nothing; a failed write changes nothing on screen.
    void themeChange()
    {
        QTemporaryDir dir;
        auto prefs = storeWith(dir, "{}");
        ThemeBloc holder(prefs);
        // -2 means that the listener never ran, and -1 that it ran while nothing was stored. Only
        // -1 proves that the state is published before the write.
        int storedWhenShown = -2;
        holder.listen([&](const ThemeState &) { storedWhenShown = int(prefs->getInt("app_theme_mode").value_or(-1)); });

        holder.changeTheme(ThemeBloc::Mode::System);
        QCOMPARE(holder.state(), ThemeState{ThemeMode::system});
        QCOMPARE(storedWhenShown, -1);
        // The default -1 tells a missing key from the stored 0 of system.
        QCOMPARE(fileOf(dir).value("app_theme_mode").toInt(-1), 0);

        // The store now says 2 while the holder still shows system. Finding 0 again afterwards
        // proves that choosing the same mode writes it, although no state is published.
        QCoro::waitFor(prefs->setInt("app_theme_mode", 2));
        QCOMPARE(countStates(holder, [&] { holder.changeTheme(ThemeBloc::Mode::System); }), 0);
        QCOMPARE(fileOf(dir).value("app_theme_mode").toInt(-1), 0);

        holder.changeTheme(ThemeBloc::Mode(7)); // not a mode: ignored
        // The mode is still system, so the number 7 did not reach the state.
        QCOMPARE(holder.themeMode(), ThemeBloc::Mode::System);

        breakWrites(dir);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be stored"));
        holder.changeTheme(ThemeBloc::Mode::Light);
        // The write failed, but light stays on screen and is not taken back to system.
        QCOMPARE(holder.state(), ThemeState{ThemeMode::light});
    }
};

// Only a core application is created, which gives QCoro::waitFor() its event loop without a
// display. The moc file is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLocaleThemeBlocs)
#include "tst_locale_theme_blocs.moc"
