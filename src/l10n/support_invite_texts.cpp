/*
 * Holds the wording of the support, invitation, password-reset and subscription-import screens.
 * Support and import rows are written out in English, Russian and Traditional Chinese, while
 * invitation and password-reset rows come from a macro that copies one English text into all three
 * language columns. Both forms give the same kind of row, so supportInviteTexts() returns one
 * array and lookup by key treats them alike. The macro exists just for this array and is undefined
 * right after it.
 */
#include "l10n/localized_text.h"

namespace {

// The invitation and password-reset screens are English in every language.
#define PALVENOR_ENGLISH(key, text)                                                                                    \
    {                                                                                                                  \
        u"" key, u"" text, u"" text, u"" text                                                                          \
    }

// PALVENOR_ENGLISH("inviteRetry", "Retry") becomes {u"inviteRetry", u"Retry", u"Retry", u"Retry"}.
// The empty u"" in front joins with the literal that follows and makes the whole a UTF-16 literal,
// so both arguments must be string literals; a variable would not compile. To translate such a
// row, replace the macro call with a written-out row of four columns. The importStep rows contain
// their own "1.", "2." and "3.", while the inviteStep rows have no number, so numbering added by a
// view suits the second group but would double up on the first.
constexpr LocalizedText kSupportInviteTexts[] = {
    // Help and support.
    {u"supportTitle", u"Customer Service", u"Служба поддержки", u"客服"},
    {u"supportNewTicket", u"New Ticket", u"Новый тикет", u"新工單"},
    {u"supportSuccess", u"Success", u"Успешно", u"成功"},
    {u"supportRetry", u"Retry", u"Повторить", u"重試"},
    {u"supportEmpty", u"No tickets yet", u"Нет тикетов", u"暫無工單"},
    {u"supportEmptyHint", u"Create a ticket if you need help", u"Создайте тикет, если вам нужна помощь",
     u"如需幫助，請建立工單"},
    {u"supportNoSubject", u"No Subject", u"Без темы", u"無主題"},
    {u"supportOpen", u"Open", u"Открыт", u"開啟"},
    {u"supportClosed", u"Closed", u"Закрыт", u"已關閉"},
    {u"supportNewReply", u"NEW", u"НОВОЕ", u"新"},
    {u"supportPriorityLow", u"Low", u"Низкий", u"低"},
    {u"supportPriorityMedium", u"Medium", u"Средний", u"中"},
    {u"supportPriorityHigh", u"High", u"Высокий", u"高"},
    {u"supportPriorityUnknown", u"Unknown", u"Неизвестно", u"未知"},
    {u"supportCloseTicket", u"Close Ticket", u"Закрыть тикет", u"關閉工單"},
    {u"supportReplyHint", u"Reply", u"Ответить", u"回覆"},
    {u"supportSend", u"Send", u"Отправить", u"發送"},
    {u"supportCreateTitle", u"Create New Ticket", u"Создать новый тикет", u"建立新工單"},
    {u"supportSubject", u"Subject", u"Тема", u"主題"},
    {u"supportSubjectHint", u"Brief description of your issue", u"Краткое описание проблемы", u"簡述您的問題"},
    {u"supportMessage", u"Message", u"Сообщение", u"內容"},
    {u"supportMessageHint", u"Describe your issue in detail", u"Подробно опишите проблему", u"詳細描述您的問題"},
    {u"supportPriority", u"Priority", u"Приоритет", u"優先級"},
    {u"supportSubmit", u"Submit Ticket", u"Отправить тикет", u"提交工單"},

    // Invitations.
    PALVENOR_ENGLISH("inviteTitle", "Invite Friends"),
    PALVENOR_ENGLISH("inviteRetry", "Retry"),
    PALVENOR_ENGLISH("inviteYourCode", "Your Invite Code"),
    PALVENOR_ENGLISH("inviteNoCode", "N/A"),
    PALVENOR_ENGLISH("inviteCopy", "Copy Code"),
    PALVENOR_ENGLISH("inviteShare", "Share"),
    PALVENOR_ENGLISH("inviteGenerate", "Generate New Code"),
    PALVENOR_ENGLISH("inviteCopied", "Invite code copied"),
    // The screen puts a space and the code after it.
    PALVENOR_ENGLISH("inviteShareText", "Share invite code:"),
    PALVENOR_ENGLISH("inviteStatistics", "Statistics"),
    PALVENOR_ENGLISH("inviteInvited", "Invited"),
    PALVENOR_ENGLISH("inviteTotalCommission", "Total Commission"),
    PALVENOR_ENGLISH("invitePending", "Pending"),
    PALVENOR_ENGLISH("inviteHowItWorks", "How It Works"),
    PALVENOR_ENGLISH("inviteStep1", "Share your invite code with friends"),
    PALVENOR_ENGLISH("inviteStep2", "Friends register using your code"),
    PALVENOR_ENGLISH("inviteStep3", "Earn commission when they subscribe"),

    // Password reset.
    PALVENOR_ENGLISH("forgotTitle", "Reset Password"),
    PALVENOR_ENGLISH("forgotStepEmail", "Email"),
    PALVENOR_ENGLISH("forgotStepEmailSubtitle", "Enter your email address"),
    PALVENOR_ENGLISH("forgotStepCode", "Verification"),
    PALVENOR_ENGLISH("forgotStepCodeSubtitle", "Enter the code sent to your email"),
    PALVENOR_ENGLISH("forgotStepPassword", "New Password"),
    PALVENOR_ENGLISH("forgotStepPasswordSubtitle", "Create a new password"),
    PALVENOR_ENGLISH("forgotEmailLabel", "Email"),
    PALVENOR_ENGLISH("forgotEmailHint", "Enter your email"),
    PALVENOR_ENGLISH("forgotCodeLabel", "Verification Code"),
    PALVENOR_ENGLISH("forgotCodeHint", "Enter the 6-digit code"),
    PALVENOR_ENGLISH("forgotNewPasswordLabel", "New Password"),
    PALVENOR_ENGLISH("forgotNewPasswordHint", "Enter your new password"),
    PALVENOR_ENGLISH("forgotConfirmLabel", "Confirm Password"),
    PALVENOR_ENGLISH("forgotConfirmHint", "Confirm your new password"),
    PALVENOR_ENGLISH("forgotReset", "Reset"),
    PALVENOR_ENGLISH("forgotContinue", "Continue"),
    PALVENOR_ENGLISH("forgotBack", "Back"),
    PALVENOR_ENGLISH("forgotEmailRequired", "Please enter your email"),
    PALVENOR_ENGLISH("forgotEmailInvalid", "Please enter a valid email"),
    PALVENOR_ENGLISH("forgotCodeRequired", "Please enter the verification code"),
    PALVENOR_ENGLISH("forgotCodeInvalid", "Invalid verification code"),
    PALVENOR_ENGLISH("forgotPasswordRequired", "Please enter your password"),
    PALVENOR_ENGLISH("forgotPasswordTooShort", "Password must be at least 6 characters"),
    PALVENOR_ENGLISH("forgotConfirmRequired", "Please confirm your password"),
    PALVENOR_ENGLISH("forgotConfirmMismatch", "Passwords do not match"),
    PALVENOR_ENGLISH("forgotCodeSent", "Verification code sent"),
    PALVENOR_ENGLISH("forgotResetDone", "Password reset successfully"),

    // QR and link import.
    {u"importScanTitle", u"Scan QR Code", u"Сканировать QR-код", u"掃描 QR Code"},
    {u"importScanHint", u"Place QR code within the frame to scan", u"Поместите QR-код в рамку для сканирования",
     u"將 QR Code 放入框內即可自動掃描"},
    {u"importGallery", u"Gallery", u"Галерея", u"相簿"},
    {u"importFlash", u"Flash", u"Вспышка", u"閃光燈"},
    {u"importLinkImport", u"Link Import", u"Импорт по ссылке", u"連結匯入"},
    {u"importUrlTitle", u"Import Subscription", u"Импорт подписки", u"匯入訂閱"},
    {u"importUrlHint", u"Paste subscription link here...", u"Вставьте ссылку на подписку...", u"請貼上訂閱連結..."},
    {u"importPaste", u"Paste from Clipboard", u"Вставить из буфера обмена", u"從剪貼簿貼上"},
    {u"importHowTo", u"How to get subscription link?", u"Как получить ссылку на подписку?", u"如何取得訂閱連結？"},
    {u"importStep1", u"1. Log in to your service provider website", u"1. Войдите на сайт провайдера",
     u"1. 登入您的服務商網站"},
    {u"importStep2", u"2. Find subscription link in 'My Subscription' page",
     u"2. Найдите ссылку в разделе «Моя подписка»", u"2. 在「我的訂閱」頁面找到訂閱連結"},
    {u"importStep3", u"3. Copy and paste the link here", u"3. Скопируйте и вставьте ссылку сюда",
     u"3. 複製連結並貼到此處"},
    {u"importButton", u"Import Subscription", u"Импортировать подписку", u"匯入訂閱"},
    {u"importEmpty", u"Please enter subscription link", u"Введите ссылку на подписку", u"請輸入訂閱連結"},
};

#undef PALVENOR_ENGLISH

} // namespace

// The three password-reset steps each have a title and a subtitle row, as in forgotStepCode and
// forgotStepCodeSubtitle. The messages for a missing and for a wrong entry are separate too:
// forgotConfirmRequired asks for the password to be confirmed, and forgotConfirmMismatch says that
// the two differ.
l10n::TextTable l10n::supportInviteTexts()
{
    // Macro rows are complete at compile time like the others, so nothing is filled in at run time
    // and a language change needs no special case for the English-only screens. Those screens show
    // the same text because the columns are equal, not because a lookup fell back to English.
    return kSupportInviteTexts;
}
