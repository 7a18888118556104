// The state holders as QML types: pages declare the holders they read with
// these types (`property NodeBloc nodeHolder: null`), compare `kind` with the
// holder's Kind enum (NodeBloc.Loaded) and read typed properties, so a wrong
// name fails the lint. QML never creates a holder itself: the app-wide ones
// come from AppBlocs, a route's own ones from HolderFactory.
#pragma once

#include "presentation/holders/auth/auth_bloc.h"
#include "presentation/holders/invite/invite_bloc.h"
#include "presentation/holders/locale/locale_bloc.h"
#include "presentation/holders/node/node_bloc.h"
#include "presentation/holders/order/order_bloc.h"
#include "presentation/holders/plan/plan_list_bloc.h"
#include "presentation/holders/settings/proxy_mode_setting.h"
#include "presentation/holders/sign_out/sign_out_routine.h"
#include "presentation/holders/subscription/subscription_bloc.h"
#include "presentation/holders/theme/theme_bloc.h"
#include "presentation/holders/ticket/ticket_bloc.h"
#include "presentation/holders/user/user_bloc.h"
#include "presentation/holders/vpn/vpn_bloc.h"

#include <QtQml/qqml.h>

// Each struct here is an empty carrier: QML_FOREIGN points the registration at the class it names,
// so that class's own header needs no QML macros, and the struct itself is never what QML sees.
// The base is registered too, so that members a holder inherits from it can be resolved.
struct BlocFaceForeign
{
    // The QML macros only add class infos to a meta-object, so without Q_GADGET moc would skip the
    // struct and the type would not be registered.
    Q_GADGET
    QML_FOREIGN(BlocFace)
    QML_NAMED_ELEMENT(BlocFace)
    QML_UNCREATABLE("The base of every holder.")
};

// An uncreatable type still serves for typed properties and enum values; only writing `LocaleBloc
// {}` in QML fails, and the text given here is what that error shows.
struct LocaleBlocForeign
{
    Q_GADGET
    QML_FOREIGN(LocaleBloc)
    QML_NAMED_ELEMENT(LocaleBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

// Registered although no page can create one: a property that returns the model needs a type the
// tools can resolve, or what is read through it goes unchecked.
struct SupportedLocaleListModelForeign
{
    Q_GADGET
    QML_FOREIGN(SupportedLocaleListModel)
    QML_NAMED_ELEMENT(SupportedLocaleListModel)
    QML_UNCREATABLE("The locale holder's list of languages.")
};

// A value type: its QML name must start with a lower-case letter, and QML gets it by value, so
// there is no object to own or delete and no QML_UNCREATABLE is needed.
struct SupportedLocaleItemForeign
{
    Q_GADGET
    QML_FOREIGN(SupportedLocaleItem)
    QML_VALUE_TYPE(supportedLocaleItem)
};

struct ThemeBlocForeign
{
    Q_GADGET
    QML_FOREIGN(ThemeBloc)
    QML_NAMED_ELEMENT(ThemeBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

// HolderFactory has no method that makes this holder. It keeps a QPointer to it, as it does to
// VpnBloc, and each pointer turns null by itself if its holder is destroyed first.
struct AuthBlocForeign
{
    Q_GADGET
    QML_FOREIGN(AuthBloc)
    QML_NAMED_ELEMENT(AuthBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

struct UserBlocForeign
{
    Q_GADGET
    QML_FOREIGN(UserBloc)
    QML_NAMED_ELEMENT(UserBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

struct UserItemForeign
{
    Q_GADGET
    QML_FOREIGN(UserItem)
    QML_VALUE_TYPE(userItem)
};

struct SubscriptionItemForeign
{
    Q_GADGET
    QML_FOREIGN(SubscriptionItem)
    QML_VALUE_TYPE(subscriptionItem)
};

// The element name is also the scope of the enum values, so renaming it breaks NodeBloc.Loaded in
// the pages as well as the properties typed with it.
struct NodeBlocForeign
{
    Q_GADGET
    QML_FOREIGN(NodeBloc)
    QML_NAMED_ELEMENT(NodeBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

struct NodeListModelForeign
{
    Q_GADGET
    QML_FOREIGN(NodeListModel)
    QML_NAMED_ELEMENT(NodeListModel)
    QML_UNCREATABLE("The node holder's rows.")
};

struct NodeItemForeign
{
    Q_GADGET
    QML_FOREIGN(NodeItem)
    QML_VALUE_TYPE(nodeItem)
};

struct VpnBlocForeign
{
    Q_GADGET
    QML_FOREIGN(VpnBloc)
    QML_NAMED_ELEMENT(VpnBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

// Two pages that ask HolderFactory.subscriptionHolder get separate objects. The call can return
// null, so bindings that read a property of this type have to cope with null.
struct SubscriptionBlocForeign
{
    Q_GADGET
    QML_FOREIGN(SubscriptionBloc)
    QML_NAMED_ELEMENT(SubscriptionBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

struct SubscriptionPlanListModelForeign
{
    Q_GADGET
    QML_FOREIGN(SubscriptionPlanListModel)
    QML_NAMED_ELEMENT(SubscriptionPlanListModel)
    QML_UNCREATABLE("The subscription holder's plan rows.")
};

struct NoticeListModelForeign
{
    Q_GADGET
    QML_FOREIGN(NoticeListModel)
    QML_NAMED_ELEMENT(NoticeListModel)
    QML_UNCREATABLE("The subscription holder's notice rows.")
};

struct ArticleCategoryListModelForeign
{
    Q_GADGET
    QML_FOREIGN(ArticleCategoryListModel)
    QML_NAMED_ELEMENT(ArticleCategoryListModel)
    QML_UNCREATABLE("The subscription holder's help categories.")
};

struct NoticeItemForeign
{
    Q_GADGET
    QML_FOREIGN(NoticeItem)
    QML_VALUE_TYPE(noticeItem)
};

struct ArticleItemForeign
{
    Q_GADGET
    QML_FOREIGN(ArticleItem)
    QML_VALUE_TYPE(articleItem)
};

struct ArticleCategoryItemForeign
{
    Q_GADGET
    QML_FOREIGN(ArticleCategoryItem)
    QML_VALUE_TYPE(articleCategoryItem)
};

// A page that asked for this holder with `loadList` false gets one that was sent no event, so it
// must not count on orders being loaded.
struct OrderBlocForeign
{
    Q_GADGET
    QML_FOREIGN(OrderBloc)
    QML_NAMED_ELEMENT(OrderBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

struct OrderListModelForeign
{
    Q_GADGET
    QML_FOREIGN(OrderListModel)
    QML_NAMED_ELEMENT(OrderListModel)
    QML_UNCREATABLE("The order holder's rows.")
};

struct PaymentMethodListModelForeign
{
    Q_GADGET
    QML_FOREIGN(PaymentMethodListModel)
    QML_NAMED_ELEMENT(PaymentMethodListModel)
    QML_UNCREATABLE("The order holder's payment methods.")
};

struct OrderItemForeign
{
    Q_GADGET
    QML_FOREIGN(OrderItem)
    QML_VALUE_TYPE(orderItem)
};

struct PaymentMethodItemForeign
{
    Q_GADGET
    QML_FOREIGN(PaymentMethodItem)
    QML_VALUE_TYPE(paymentMethodItem)
};

struct PlanListBlocForeign
{
    Q_GADGET
    QML_FOREIGN(PlanListBloc)
    QML_NAMED_ELEMENT(PlanListBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

// Registered apart from SubscriptionPlanListModel: a page has to declare the type its own holder
// returns, since a property typed with an unrelated class rejects the assignment.
struct PlanListModelForeign
{
    Q_GADGET
    QML_FOREIGN(PlanListModel)
    QML_NAMED_ELEMENT(PlanListModel)
    QML_UNCREATABLE("A holder's plans.")
};

struct PlanItemForeign
{
    Q_GADGET
    QML_FOREIGN(PlanItem)
    QML_VALUE_TYPE(planItem)
};

struct TicketBlocForeign
{
    Q_GADGET
    QML_FOREIGN(TicketBloc)
    QML_NAMED_ELEMENT(TicketBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

struct TicketListModelForeign
{
    Q_GADGET
    QML_FOREIGN(TicketListModel)
    QML_NAMED_ELEMENT(TicketListModel)
    QML_UNCREATABLE("The ticket holder's rows.")
};

struct TicketMessageListModelForeign
{
    Q_GADGET
    QML_FOREIGN(TicketMessageListModel)
    QML_NAMED_ELEMENT(TicketMessageListModel)
    QML_UNCREATABLE("A conversation's rows.")
};

// Reached through a TicketBloc, so a page needs a holder from HolderFactory.ticketHolder, which
// can be null, before it can ask for a conversation.
struct TicketConversationForeign
{
    Q_GADGET
    QML_FOREIGN(TicketConversation)
    QML_NAMED_ELEMENT(TicketConversation)
    QML_UNCREATABLE("Made by TicketBloc.openConversation.")
};

// In QML the type is written `ticketItem`; the capitalised C++ name is not registered as a QML
// name.
struct TicketItemForeign
{
    Q_GADGET
    QML_FOREIGN(TicketItem)
    QML_VALUE_TYPE(ticketItem)
};

struct TicketMessageItemForeign
{
    Q_GADGET
    QML_FOREIGN(TicketMessageItem)
    QML_VALUE_TYPE(ticketMessageItem)
};

struct InviteBlocForeign
{
    Q_GADGET
    QML_FOREIGN(InviteBloc)
    QML_NAMED_ELEMENT(InviteBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

struct SignOutRoutineForeign
{
    Q_GADGET
    QML_FOREIGN(SignOutRoutine)
    QML_NAMED_ELEMENT(SignOutRoutine)
    QML_UNCREATABLE("Made by HolderFactory.")
};

// Bound to its page like a route's holder: HolderFactory deletes it with the page, so nothing that
// lives longer may keep a bare pointer to it.
struct ProxyModeSettingForeign
{
    Q_GADGET
    QML_FOREIGN(ProxyModeSetting)
    QML_NAMED_ELEMENT(ProxyModeSetting)
    QML_UNCREATABLE("Comes from HolderFactory.")
};
