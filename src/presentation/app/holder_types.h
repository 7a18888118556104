// The state holders as QML types: pages declare the holders they read with
// these types (`property NodeBloc nodeHolder: null`), compare `kind` with the
// holder's Kind enum (NodeBloc.Loaded) and read typed properties, so a wrong
// name fails the lint. QML never creates a holder itself: the app-wide ones
// come from AppBlocs, a route's own ones from HolderFactory.
#pragma once

#include "presentation/blocs/auth/auth_bloc.h"
#include "presentation/blocs/invite/invite_bloc.h"
#include "presentation/blocs/locale/locale_bloc.h"
#include "presentation/blocs/node/node_bloc.h"
#include "presentation/blocs/order/order_bloc.h"
#include "presentation/blocs/sign_out/sign_out_routine.h"
#include "presentation/blocs/subscription/subscription_bloc.h"
#include "presentation/blocs/theme/theme_bloc.h"
#include "presentation/blocs/ticket/ticket_bloc.h"
#include "presentation/blocs/user/user_bloc.h"
#include "presentation/blocs/vpn/vpn_bloc.h"

#include <QtQml/qqml.h>

// QML_FOREIGN makes the registration macros beside it describe the named class instead of this
// struct, so a holder's own header needs no QML element macros. Q_GADGET has to stay, since moc
// reads the registration from it. The base is registered too, so that QML can resolve it as the
// base type of the holders below.
struct BlocFaceForeign
{
    Q_GADGET
    QML_FOREIGN(BlocFace)
    QML_NAMED_ELEMENT(BlocFace)
    QML_UNCREATABLE("The base of every holder.")
};

// The QML_UNCREATABLE text is the reason QML reports when a page tries to instantiate the type.
// Typed properties and enum lookups still work on an uncreatable type.
struct LocaleBlocForeign
{
    Q_GADGET
    QML_FOREIGN(LocaleBloc)
    QML_NAMED_ELEMENT(LocaleBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

struct ThemeBlocForeign
{
    Q_GADGET
    QML_FOREIGN(ThemeBloc)
    QML_NAMED_ELEMENT(ThemeBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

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

// A value type, unlike the holders: QML keeps it by value, with no object identity or parent. The
// lower-case name is required for value types.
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

struct NodeBlocForeign
{
    Q_GADGET
    QML_FOREIGN(NodeBloc)
    QML_NAMED_ELEMENT(NodeBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

// An object type, not a value type, because a model has identity and signals its row changes.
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

struct SubscriptionBlocForeign
{
    Q_GADGET
    QML_FOREIGN(SubscriptionBloc)
    QML_NAMED_ELEMENT(SubscriptionBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

// Registration also makes the class's enums reachable by type name, so OrderBloc.AllOrders reads
// as -1 in QML.
struct OrderBlocForeign
{
    Q_GADGET
    QML_FOREIGN(OrderBloc)
    QML_NAMED_ELEMENT(OrderBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

struct TicketBlocForeign
{
    Q_GADGET
    QML_FOREIGN(TicketBloc)
    QML_NAMED_ELEMENT(TicketBloc)
    QML_UNCREATABLE("Holders come from AppBlocs or HolderFactory.")
};

// Kind values follow the order of the state variant: InviteBloc.Loaded is 3, after Initial,
// Loading and Generating. Reordering one without the other would make pages compare with the wrong
// state.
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
