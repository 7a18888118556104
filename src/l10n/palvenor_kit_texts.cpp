/*
 * Holds the four tab labels of the bottom navigation in three languages, which textTables() picks
 * up through palvenorKitTexts().
 */
#include "l10n/localized_text.h"

namespace {

constexpr LocalizedText kPalvenorKitTexts[] = {
    // Bottom navigation of the tab shell.
    {u"bottomNavHome", u"Home", u"Главная", u"首頁"},
    {u"bottomNavNodes", u"Nodes", u"Серверы", u"節點"},
    {u"bottomNavSubscribe", u"Subscribe", u"Подписка", u"訂閱"},
    {u"bottomNavSettings", u"Settings", u"Настройки", u"設定"},
};

} // namespace

l10n::TextTable l10n::palvenorKitTexts()
{
    return kPalvenorKitTexts;
}
