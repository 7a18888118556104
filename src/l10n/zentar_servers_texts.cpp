#include "l10n/localized_text.h"

namespace {

// The Zentar server list. The count line, "< 100ms", "Timeout", latencies
// and the continent and country names are the same in every language and
// are not here.
constexpr LocalizedText kZentarServersTexts[] = {
    {u"zentarServersTitle", u"SERVERS", u"СЕРВЕРЫ", u"伺服器"},
    {u"zentarServersSearchHint", u"Search servers...", u"Поиск серверов...", u"搜尋伺服器..."},
    {u"zentarServersFilterAll", u"All", u"Все", u"全部"},
    {u"zentarServersFilterFavorites", u"Favorites", u"Избранное", u"收藏"},
    {u"zentarServersEmpty", u"No nodes available", u"Нет доступных серверов", u"無可用節點"},
    {u"zentarServersNoPlanTitle", u"No active subscription", u"Нет активной подписки", u"尚無有效訂閱"},
    {u"zentarServersNoPlanText", u"Purchase a plan to view and connect to nodes",
     u"Приобретите тариф для просмотра и подключения к серверам", u"購買套餐以查看並連接節點"},
    {u"zentarServersViewPlans", u"View Plans", u"Посмотреть тарифы", u"查看套餐"},
    {u"zentarServersRetry", u"Retry", u"Повторить", u"重試"},
};

} // namespace

l10n::TextTable l10n::zentarServersTexts()
{
    return kZentarServersTexts;
}
