#include "l10n/localized_text.h"

namespace {

constexpr LocalizedText kSharedViewTexts[] = {
    // Language sheet and the switcher's pill.
    {u"languageSheetTitle", u"Select Language", u"Выберите язык", u"選擇語言"},
    {u"languageSwitcherNoLanguage", u"Language", u"Language", u"Language"},
    // The page an unknown path shows.
    {u"notFoundTitle", u"Page Not Found", u"Page Not Found", u"Page Not Found"},
    {u"notFoundBack", u"Back", u"Back", u"Back"},
    // The connection's good news, shown over any page.
    {u"vpnProxySettingsCleared", u"The system proxy settings have been cleared", u"Системные настройки прокси сброшены",
     u"已清除系統代理設定"},
};

} // namespace

l10n::TextTable l10n::sharedViewTexts()
{
    return kSharedViewTexts;
}
