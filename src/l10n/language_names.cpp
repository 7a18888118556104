/*
 * Gives each language's English and native name as views of string literals, which live as long as
 * the program.
 */
#include "l10n/localized_text.h"

l10n::LanguageName l10n::languageName(TextLanguage language)
{
    switch (language) {
    case TextLanguage::Russian:
        return {u"Russian", u"Русский"};
    case TextLanguage::TraditionalChinese:
        return {u"Traditional Chinese", u"繁體中文"};
    case TextLanguage::English:
        break;
    }
    return {u"English", u"English"};
}
