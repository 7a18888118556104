/*
 * Holds the wording of the settings screen, the proxy-mode sheet, the about screens and the
 * licence page in English, Russian and Traditional Chinese. settingsAboutTexts() exposes the
 * array, textTables() lists it, and findText() then reaches a row by its exact key. Some rows
 * repeat the English text in every column on purpose, so matching columns are not a sign of a
 * forgotten translation.
 */
#include "l10n/localized_text.h"

namespace {

// Each row fills all three language columns, which is why an English-only text such as
// proxyModeRecommended is written out three times. A proxy mode takes two rows, a translated label
// and an English subtitle: proxyModeRule goes with proxyModeRuleSubtitle. The labels have copies
// in the Zentar account table, for example zentarAccountProxyRule, and rewording one leaves the
// other as it was. aboutLicences and palvenorAboutLicences match in English and Chinese, but the
// Russian of the second is the shorter "Лицензии", so swapping the keys changes what Russian users
// see.
constexpr LocalizedText kSettingsAboutTexts[] = {
    // Settings screen.
    {u"settingsTitle", u"Settings", u"Настройки", u"設定"},
    {u"settingsProxyMode", u"Proxy Mode", u"Режим прокси", u"代理模式"},
    {u"settingsAutoConnect", u"Auto Connect", u"Автоподключение", u"自動連接"},
    {u"settingsKillSwitch", u"Kill Switch", u"Kill Switch", u"Kill Switch"},
    {u"settingsLanguage", u"Language", u"Язык", u"語言"},
    {u"settingsTheme", u"Theme", u"Тема", u"主題"},
    {u"settingsInfo", u"Info", u"Информация", u"提示"},
    {u"settingsHelpSupport", u"Help & Support", u"Помощь и поддержка", u"幫助與支援"},
    {u"settingsContactSupport", u"Contact Support", u"Связаться с поддержкой", u"聯繫客服"},
    {u"settingsTerms", u"Terms of Service", u"Условия использования", u"服務條款"},
    {u"settingsPrivacy", u"Privacy Policy", u"Политика конфиденциальности", u"隱私政策"},
    {u"settingsAbout", u"About", u"О приложении", u"關於"},
    {u"settingsLogout", u"Logout", u"Выйти", u"登出"},
    {u"settingsSelectLanguage", u"Select Language", u"Выберите язык", u"選擇語言"},
    {u"settingsLogoutQuestion", u"Are you sure you want to logout?", u"Вы уверены, что хотите выйти?",
     u"確定要登出嗎？"},
    {u"settingsCancel", u"Cancel", u"Отмена", u"取消"},
    // Proxy modes: labels, and the sheet's subtitles and badge (English in
    // every language).
    {u"proxyModeRule", u"Rule", u"По правилам", u"規則代理"},
    {u"proxyModeGlobal", u"Global", u"Глобальный", u"全局代理"},
    {u"proxyModeDirect", u"Direct", u"Прямой", u"直連"},
    {u"proxyModeRuleSubtitle", u"Smart routing based on rules", u"Smart routing based on rules",
     u"Smart routing based on rules"},
    {u"proxyModeGlobalSubtitle", u"All traffic through proxy", u"All traffic through proxy",
     u"All traffic through proxy"},
    {u"proxyModeDirectSubtitle", u"Direct connection without proxy", u"Direct connection without proxy",
     u"Direct connection without proxy"},
    {u"proxyModeRecommended", u"Recommended", u"Recommended", u"Recommended"},
    // About screens.
    {u"aboutTitle", u"About", u"О приложении", u"關於"},
    {u"aboutSecureConnection", u"Secure Connection", u"Безопасное соединение", u"安全連線"},
    {u"aboutSecureConnectionSubtitle", u"Military-grade encryption", u"Шифрование военного класса", u"軍事級加密保護"},
    {u"aboutFastSpeed", u"Fast Speed", u"Высокая скорость", u"極速體驗"},
    {u"aboutFastSpeedSubtitle", u"Optimized servers worldwide", u"Оптимизированные серверы по всему миру",
     u"全球優化伺服器"},
    {u"aboutMultiPlatform", u"Multi-Platform", u"Мультиплатформенность", u"多平台支援"},
    {u"aboutMultiPlatformSubtitle", u"Available on all devices", u"Доступно на всех устройствах", u"全裝置適配"},
    {u"aboutWebsite", u"Website", u"Веб-сайт", u"網站"},
    {u"aboutTelegram", u"Telegram Channel", u"Telegram канал", u"Telegram 頻道"},
    {u"aboutContactSupport", u"Contact Support", u"Связаться с поддержкой", u"聯繫客服"},
    {u"aboutLicences", u"Open Source Licenses", u"Лицензии открытого ПО", u"開源授權"},
    {u"palvenorAboutVersion", u"Version", u"Версия", u"版本"},
    {u"palvenorAboutTestSpeed", u"Test Speed", u"Тест скорости", u"測速"},
    {u"palvenorAboutNodes", u"Nodes", u"Серверы", u"節點"},
    {u"palvenorAboutLicences", u"Open Source Licenses", u"Лицензии", u"開源授權"},
    // The licence page.
    {u"licencePageTitle", u"Open Source Licenses", u"Лицензии открытого ПО", u"開源授權"},
    {u"licencePageIntro", u"The open-source components this app is built with, and their licences.",
     u"Компоненты с открытым исходным кодом, из которых собрано приложение, и их лицензии.",
     u"本應用程式所使用的開源元件及其授權條款。"},
};

} // namespace

// Lookup compares whole keys and respects case: "settingsAbout" and "aboutTitle" are two rows even
// though their texts are the same in each language.
l10n::TextTable l10n::settingsAboutTexts()
{
    return kSettingsAboutTexts;
}
