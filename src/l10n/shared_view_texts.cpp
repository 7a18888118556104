#include "l10n/localized_text.h"

namespace {

constexpr LocalizedText kSharedViewTexts[] = {
    // Language sheet and the switcher's pill.
    {u"languageSheetTitle", u"Select Language", u"Выберите язык", u"選擇語言"},
    {u"languageSwitcherNoLanguage", u"Language", u"Language", u"Language"},
    // The page an unknown path shows.
    {u"notFoundTitle", u"Page Not Found", u"Page Not Found", u"Page Not Found"},
    {u"notFoundBack", u"Back", u"Back", u"Back"},
};

} // namespace

l10n::TextTable l10n::sharedViewTexts()
{
    return kSharedViewTexts;
}
