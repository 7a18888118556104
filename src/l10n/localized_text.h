// The app's texts: one row per key, each row with its English, Russian and
// Traditional Chinese text. Rows live in tables, one table per area of the
// app (error texts, and one per screen area); text_tables.cpp lists them.
//
// Keys are per place: when one English text needs two translations at two
// places, the two places get two keys. A text with a value in it holds %1
// where the value goes (QString::arg), in every language.
//
// Adding texts for an area: write a table with `constexpr LocalizedText
// rows[] = {...}` and a function returning it (see error_texts.cpp), declare
// that function below and list it in text_tables.cpp. A key must be unique
// over all tables.
#pragma once

#include <QStringView>

#include <span>

// The three languages a text exists in.
enum class TextLanguage { English, Russian, TraditionalChinese };

struct LocalizedText
{
    QStringView key;
    QStringView en;
    QStringView ru;
    QStringView zhTw;

    constexpr QStringView in(TextLanguage language) const
    {
        switch (language) {
        case TextLanguage::Russian:
            return ru;
        case TextLanguage::TraditionalChinese:
            return zhTw;
        case TextLanguage::English:
            break;
        }
        return en;
    }
};

namespace l10n {

using TextTable = std::span<const LocalizedText>;

// The error vocabulary: every error key ("error" followed by an upper-camel
// word) with its texts.
TextTable errorTexts();
// The shared views (language sheet and switcher) and the not-found page.
TextTable sharedViewTexts();
// The Palvenor view kit (bottom navigation).
TextTable palvenorKitTexts();
// The Palvenor splash, onboarding, sign-in and registration screens.
TextTable palvenorEntryTexts();
// The Palvenor home screen and server list.
TextTable palvenorHomeTexts();
// The settings, about, legal and licence screens.
TextTable settingsAboutTexts();
// The subscription page (plans, orders and announcements tabs).
TextTable subscriptionPageTexts();
// The plan purchase screen and the order history.
TextTable purchaseTexts();
// The Zentar account and about screens.
TextTable zentarAccountTexts();

// The help and support, invitation, password-reset and import screens.
TextTable supportInviteTexts();
// The Zentar server list.
TextTable zentarServersTexts();

// Every table of the app, error texts first.
std::span<const TextTable> textTables();

// The row of a key from any table, or nullptr.
const LocalizedText *findText(QStringView key);

// The row of an error key, or nullptr for any other text (keys of screen
// texts included).
const LocalizedText *findErrorText(QStringView key);

// A language's name in English and in the language itself, the same in every
// language the app is shown in ("Russian", "Русский").
struct LanguageName
{
    QStringView english;
    QStringView native;
};
LanguageName languageName(TextLanguage language);

} // namespace l10n
