/*
 * Holds the wording of the subscription page in three languages: its frame, the plans, orders and
 * announcements tabs, and the payment-method sheets. Many texts also occur in the purchase table
 * under other keys, so the two can be worded separately. subscriptionPageTexts() hands the array
 * to textTables(), and a row is then found by its key alone, whatever tab it belongs to.
 */
#include "l10n/localized_text.h"

namespace {

// The filter and the status of a pending order need separate rows. Both read "Pending" in English,
// but subscriptionFilterPending is "Ожидающие" and "待付款", while subscriptionStatusPending is
// "Ожидает оплаты" and "待支付". A paid order reads "Paid" here, whereas orderHistoryPaid in the
// purchase table reads "Completed". Texts such as subscriptionNoSpeedLimit and
// purchaseNoSpeedLimit are equal copies, so a change of wording meant for both has to be made
// twice.
constexpr LocalizedText kSubscriptionPageTexts[] = {
    // Page frame.
    {u"subscriptionTitle", u"Purchase Subscription", u"Купить подписку", u"購買訂閱"},
    {u"subscriptionTabPlans", u"Choose Your Plan", u"Выберите план", u"選擇您的套餐"},
    {u"subscriptionTabOrders", u"Orders", u"Заказы", u"訂單"},
    {u"subscriptionTabAnnouncements", u"Announcements", u"Объявления", u"公告"},
    // Plans tab.
    {u"subscriptionError", u"Error", u"Ошибка", u"錯誤"},
    {u"subscriptionRetry", u"Retry", u"Повторить", u"重試"},
    {u"subscriptionCurrentPlan", u"Current Plan", u"Текущий план", u"當前套餐"},
    {u"subscriptionBillingCycle", u"Billing Cycle", u"Период оплаты", u"計費週期"},
    {u"subscriptionCycleMonthly", u"Monthly", u"Месяц", u"月付"},
    {u"subscriptionCycleOneTime", u"One Time", u"Разовая", u"一次性"},
    {u"subscriptionChoosePlan", u"Choose Your Plan", u"Выберите план", u"選擇您的套餐"},
    {u"subscriptionNoData", u"No Data", u"Нет данных", u"暫無數據"},
    {u"subscriptionNoSpeedLimit", u"No speed limit", u"Без ограничения скорости", u"不限速"},
    {u"subscriptionSelect", u"Select", u"Выбрать", u"選擇"},
    // Payment-method sheets.
    {u"subscriptionSelectPaymentMethod", u"Select Payment Method", u"Выберите способ оплаты", u"選擇付款方式"},
    {u"subscriptionNoPaymentMethods", u"No payment methods available", u"Способы оплаты недоступны",
     u"沒有可用的支付方式"},
    // A payment link the app will not hand to the browser.
    {u"subscriptionPaymentFailed", u"Payment failed", u"Ошибка оплаты", u"支付失敗"},
    // Orders tab.
    {u"subscriptionFilterPending", u"Pending", u"Ожидающие", u"待付款"},
    {u"subscriptionFilterAll", u"All", u"Все", u"全部"},
    {u"subscriptionMore", u"More", u"Ещё", u"更多"},
    {u"subscriptionSuccess", u"Success", u"Успешно", u"成功"},
    {u"subscriptionUnknownPlan", u"Unknown Plan", u"Неизвестный план", u"未知套餐"},
    {u"subscriptionCancelOrder", u"Cancel Order", u"Отменить заказ", u"取消訂單"},
    {u"subscriptionPayNow", u"Pay Now", u"Оплатить", u"立即付款"},
    {u"subscriptionCancelQuestion", u"Are you sure you want to cancel this order?",
     u"Вы уверены, что хотите отменить этот заказ?", u"確定要取消此訂單嗎？"},
    {u"subscriptionDialogCancel", u"Cancel", u"Отмена", u"取消"},
    {u"subscriptionDialogConfirm", u"Confirm", u"Подтвердить", u"確認"},
    {u"subscriptionStatusPaid", u"Paid", u"Оплачен", u"已支付"},
    {u"subscriptionStatusCancelled", u"Cancelled", u"Отменённые", u"已取消"},
    {u"subscriptionStatusCompleted", u"Completed", u"Завершённые", u"已完成"},
    {u"subscriptionStatusPending", u"Pending", u"Ожидает оплаты", u"待支付"},
    // Announcements tab.
    {u"subscriptionAnnouncements", u"Announcements", u"Объявления", u"公告"},
    {u"subscriptionHelpCenter", u"Help Center", u"Центр помощи", u"幫助中心"},
    {u"subscriptionContactSupport", u"Contact Support", u"Связаться с поддержкой", u"聯繫客服"},
    {u"subscriptionTelegram", u"Telegram", u"Telegram", u"Telegram"},
    {u"subscriptionCustomerService", u"Customer Service", u"Служба поддержки", u"客服"},
};

} // namespace

// Reached through textTables(). Without its entry there, findText() would return null for every
// key that only this table holds.
l10n::TextTable l10n::subscriptionPageTexts()
{
    return kSubscriptionPageTexts;
}
