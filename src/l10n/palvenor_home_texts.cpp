/*
 * Holds the wording of the home screen and the server list in three languages, handed to the
 * lookup through palvenorHomeTexts().
 */
#include "l10n/localized_text.h"

namespace {

// The two statuses for a change in progress, connecting and disconnecting, include their three
// dots in every language, so a view that adds its own would show six. The button rows name the
// action, while the status rows name the state.
constexpr LocalizedText kPalvenorHomeTexts[] = {
    // Home: connection status.
    {u"homeStatusDisconnected", u"Disconnected", u"Отключено", u"未連線"},
    {u"homeStatusConnecting", u"Connecting...", u"Подключение...", u"連線中..."},
    {u"homeStatusConnected", u"Connected", u"Подключено", u"已連線"},
    {u"homeStatusDisconnecting", u"Disconnecting...", u"Отключение...", u"斷開中..."},
    // Home: the connect button.
    {u"homeButtonConnect", u"Connect", u"Подключить", u"連線"},
    {u"homeButtonDisconnect", u"Disconnect", u"Отключить", u"斷開"},
    // Home: traffic cards and the server card.
    {u"homeUpload", u"Upload", u"Загрузка", u"上傳"},
    {u"homeDownload", u"Download", u"Скачивание", u"下載"},
    {u"homeSelectNode", u"Select Node", u"Выбрать сервер", u"選擇節點"},
    {u"homeSelectServerFirst", u"Please select a server first", u"Сначала выберите сервер", u"請先選擇伺服器"},
    // Server list.
    {u"nodesTitle", u"Nodes", u"Серверы", u"節點"},
    {u"nodesTestAll", u"Test all nodes", u"Тестировать все серверы", u"測試所有節點"},
    {u"nodesRetry", u"Retry", u"Повторить", u"重試"},
    {u"nodesEmpty", u"No nodes available", u"Нет доступных серверов", u"無可用節點"},
};

} // namespace

l10n::TextTable l10n::palvenorHomeTexts()
{
    return kPalvenorHomeTexts;
}
