/*
 * Holds the wording of the Zentar account and about screens in English, Russian and Traditional
 * Chinese. The keys begin with zentarAccount or zentarAbout, which keeps them apart from the
 * settings and about rows of the other screens even where the text is identical.
 * zentarAccountTexts() returns the array for textTables() to list, and findText() serves it from
 * the shared index.
 */
#include "l10n/localized_text.h"

namespace {

// Many rows copy texts of the settings table, such as zentarAccountLogoutConfirm and
// settingsLogoutQuestion, so a wording change for both sets of screens has to be made in both
// tables. zentarAccountToggleNotify is cut to "Уведомл." in Russian, where the other toggle labels
// are whole words. zentarAccountLicenses and zentarAboutLicenses differ in Russian alone,
// "Лицензии" against "Лицензии открытого ПО". The three zentarAboutFeature rows are titles without
// subtitle rows, unlike aboutFastSpeed and its neighbours.
constexpr LocalizedText kZentarAccountTexts[] = {
    // Account screen.
    {u"zentarAccountNoData", u"No Data", u"Нет данных", u"暫無數據"},
    {u"zentarAccountExpires", u"Expires", u"Истекает", u"到期"},
    {u"zentarAccountNoActiveSubscription", u"No active subscription", u"Нет активной подписки", u"尚無有效訂閱"},
    {u"zentarAccountDataUsage", u"Data Usage", u"Трафик", u"流量用量"},
    {u"zentarAccountQuickToggles", u"Quick Toggles", u"Быстрые настройки", u"快速開關"},
    {u"zentarAccountToggleDark", u"Dark", u"Тёмная", u"深色"},
    {u"zentarAccountToggleNotify", u"Notify", u"Уведомл.", u"通知"},
    {u"zentarAccountToggleAutoConnect", u"Auto Connect", u"Автоподключение", u"自動連接"},
    {u"zentarAccountSubscription", u"Subscription", u"Подписка", u"訂閱"},
    {u"zentarAccountViewPlans", u"View Plans", u"Посмотреть тарифы", u"查看套餐"},
    {u"zentarAccountOrderHistory", u"Order History", u"История заказов", u"訂單記錄"},
    {u"zentarAccountProxyMode", u"Proxy Mode", u"Режим прокси", u"代理模式"},
    {u"zentarAccountProxyRule", u"Rule", u"По правилам", u"規則代理"},
    {u"zentarAccountProxyGlobal", u"Global", u"Глобальный", u"全局代理"},
    {u"zentarAccountProxyDirect", u"Direct", u"Прямой", u"直連"},
    {u"zentarAccountKillSwitch", u"Kill Switch", u"Kill Switch", u"Kill Switch"},
    {u"zentarAccountHelpSupport", u"Help & Support", u"Помощь и поддержка", u"幫助與支援"},
    {u"zentarAccountContactSupport", u"Contact Support", u"Связаться с поддержкой", u"聯繫客服"},
    {u"zentarAccountInviteFriends", u"Invite Friends", u"Пригласить друзей", u"邀請好友"},
    {u"zentarAccountAbout", u"About", u"О приложении", u"關於"},
    {u"zentarAccountLanguage", u"Language", u"Язык", u"語言"},
    {u"zentarAccountTermsOfService", u"Terms of Service", u"Условия использования", u"服務條款"},
    {u"zentarAccountPrivacyPolicy", u"Privacy Policy", u"Политика конфиденциальности", u"隱私政策"},
    {u"zentarAccountLicenses", u"Open Source Licenses", u"Лицензии", u"開源授權"},
    {u"zentarAccountLogout", u"Logout", u"Выйти", u"登出"},
    {u"zentarAccountLogoutConfirm", u"Are you sure you want to logout?", u"Вы уверены, что хотите выйти?",
     u"確定要登出嗎？"},
    {u"zentarAccountCancel", u"Cancel", u"Отмена", u"取消"},
    {u"zentarAccountSelectLanguage", u"Select Language", u"Выберите язык", u"選擇語言"},
    // About screen.
    {u"zentarAboutTitle", u"About", u"О приложении", u"關於"},
    {u"zentarAboutContactSupport", u"Contact Support", u"Связаться с поддержкой", u"聯繫客服"},
    {u"zentarAboutFeatureSecure", u"Secure Connection", u"Безопасное соединение", u"安全連線"},
    {u"zentarAboutFeatureFast", u"Fast Speed", u"Высокая скорость", u"極速體驗"},
    {u"zentarAboutFeaturePlatforms", u"Multi-Platform", u"Мультиплатформенность", u"多平台支援"},
    {u"zentarAboutWebsite", u"Website", u"Веб-сайт", u"網站"},
    {u"zentarAboutTelegramChannel", u"Telegram Channel", u"Telegram канал", u"Telegram 頻道"},
    {u"zentarAboutLicenses", u"Open Source Licenses", u"Лицензии открытого ПО", u"開源授權"},
};

} // namespace

// Renaming a key here also means changing the code that asks for it: keys are matched as text at
// run time, so the compiler does not notice a mismatch.
l10n::TextTable l10n::zentarAccountTexts()
{
    return kZentarAccountTexts;
}
