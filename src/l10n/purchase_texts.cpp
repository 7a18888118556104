/*
 * Holds the wording for buying a plan and for the order history, in English, Russian and
 * Traditional Chinese. Prefixes group the keys: plans and purchase for choosing and paying for a
 * plan, orders and orderHistory for the list of orders and its status chips. purchaseTexts()
 * passes the array to textTables(), from which findText() builds its index. The text comes back as
 * stored, so filling in a placeholder is left to the caller.
 */
#include "l10n/localized_text.h"

namespace {

// purchaseResetDay is a pattern, not finished text: %1 is the kind of marker QString::arg()
// replaces, so 15 gives "Day 15", "День 15" and "第 15 天". Each translation must keep the marker,
// and because Chinese has words on both sides of it, the number can't simply be appended.
// plansPerMonth starts with its slash and has no leading space, which makes it a suffix.
// orderHistoryPaid and orderHistoryCompleted hold the same three texts under two keys, so either
// status can be reworded without touching the other.
constexpr LocalizedText kPurchaseTexts[] = {
    // Plan purchase screen.
    {u"plansTitle", u"Select Plan", u"Выбрать план", u"選擇套餐"},
    {u"plansError", u"Error", u"Ошибка", u"錯誤"},
    {u"plansRetry", u"Retry", u"Повторить", u"重試"},
    {u"plansNoData", u"No Data", u"Нет данных", u"暫無數據"},
    {u"plansCurrentPlanHeading", u"Your Current Plan", u"Ваш текущий тариф", u"您的目前套餐"},
    {u"plansBadgeActive", u"Current Plan", u"Текущий план", u"當前套餐"},
    {u"plansBadgeExpired", u"No active subscription", u"Нет активной подписки", u"尚無有效訂閱"},
    {u"plansExpires", u"Expires", u"Истекает", u"到期"},
    {u"plansSpeedLimit", u"Speed limit", u"Ограничение скорости", u"速度限制"},
    {u"plansResetDate", u"Reset Date", u"Дата сброса", u"重置日期"},
    {u"plansDataUsage", u"Data Usage", u"Трафик", u"流量用量"},
    {u"plansRemaining", u"Remaining", u"Осталось", u"剩餘"},
    {u"plansPlanDetails", u"Plan Details", u"Описание тарифа", u"套餐詳情"},
    {u"plansChooseHeading", u"Choose Your Plan", u"Выберите план", u"選擇您的套餐"},
    {u"plansChooseLine", u"Choose a plan that suits your needs", u"Выберите подходящий план", u"選擇適合您的套餐"},
    {u"plansPerMonth", u"/month", u"/месяц", u"/月"},
    {u"plansPopular", u"Popular", u"Популярный", u"熱門"},
    {u"plansBestValue", u"Best Value", u"Лучшая цена", u"最優惠"},
    {u"plansBillingCycle", u"Billing Cycle", u"Период оплаты", u"計費週期"},
    {u"plansCoupon", u"Coupon Code", u"Промокод", u"優惠碼"},
    {u"plansApply", u"Apply", u"Применить", u"使用"},
    {u"plansTotal", u"Total", u"Итого", u"合計"},
    {u"plansCheckout", u"Checkout", u"Оформить", u"結帳"},
    {u"plansOrderCreated", u"Order created successfully", u"Заказ успешно создан", u"訂單建立成功"},
    {u"plansPendingTitle", u"Pending Order", u"Незавершённый заказ", u"待處理訂單"},
    {u"plansPendingText", u"You have unpaid or pending orders. Please pay or cancel them before creating a new order.",
     u"У вас есть неоплаченные или ожидающие заказы. Оплатите или отмените их, прежде чем создать новый заказ.",
     u"您有未付款或正在處理的訂單。請先付款或取消訂單後再建立新訂單。"},
    {u"plansPendingClose", u"Cancel", u"Отмена", u"取消"},
    {u"plansViewOrders", u"View Orders", u"Посмотреть заказы", u"查看訂單"},
    {u"purchaseResetDay", u"Day %1", u"День %1", u"第 %1 天"},
    {u"purchasePeriodMonthly", u"Monthly", u"Месяц", u"月付"},
    {u"purchasePeriodOneTime", u"One Time", u"Разовая", u"一次性"},
    // A plan's speed, on the plan purchase screen and the subscription page.
    {u"purchaseNoSpeedLimit", u"No speed limit", u"Без ограничения скорости", u"不限速"},
    // Order history.
    {u"ordersTitle", u"Orders", u"Заказы", u"訂單"},
    {u"ordersRetry", u"Retry", u"Повторить", u"重試"},
    {u"ordersEmpty", u"No orders yet", u"Нет заказов", u"暫無訂單"},
    {u"ordersSuccess", u"Success", u"Успешно", u"成功"},
    {u"ordersOrderNo", u"Order No", u"Номер заказа", u"訂單編號"},
    {u"ordersOrderTime", u"Order Time", u"Время заказа", u"下單時間"},
    {u"ordersCancelOrder", u"Cancel Order", u"Отменить заказ", u"取消訂單"},
    {u"ordersPayNow", u"Pay Now", u"Оплатить", u"立即付款"},
    {u"ordersCancelQuestion", u"Are you sure you want to cancel this order?",
     u"Вы уверены, что хотите отменить этот заказ?", u"確定要取消此訂單嗎？"},
    {u"ordersNo", u"No", u"Нет", u"否"},
    {u"ordersYes", u"Yes", u"Да", u"是"},
    {u"ordersSelectMethod", u"Select Payment Method", u"Выберите способ оплаты", u"選擇付款方式"},
    {u"ordersNoMethods", u"No payment methods available", u"Способы оплаты недоступны", u"沒有可用的支付方式"},
    {u"ordersPaymentSuccessful", u"Payment successful", u"Оплата прошла успешно", u"支付成功"},
    {u"ordersPaymentFailed", u"Payment failed", u"Ошибка оплаты", u"支付失敗"},
    // Order history's status chips: a paid order reads "Completed".
    {u"orderHistoryPending", u"Pending", u"Ожидающие", u"待付款"},
    {u"orderHistoryPaid", u"Completed", u"Завершённые", u"已完成"},
    {u"orderHistoryCancelled", u"Cancelled", u"Отменённые", u"已取消"},
    {u"orderHistoryCompleted", u"Completed", u"Завершённые", u"已完成"},
};

} // namespace

// This table comes last in textTables(), so if one of its keys also stood in an earlier table,
// findText() would return the earlier row and the one here would never show.
l10n::TextTable l10n::purchaseTexts()
{
    return kPurchaseTexts;
}
