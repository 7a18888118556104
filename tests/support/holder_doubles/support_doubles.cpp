/*
 * Publishes ticket and invitation states given by a test and records the events of both screens.
 * Ticket details take a longer path: openConversation() hands the page a conversation and keeps a
 * weak pointer to it, and answerDetail() later finishes those still alive. A test can thus look at
 * the page while it waits, then choose success or failure.
 */
#include "support_doubles.h"

#include "state_fields.h"

#include <QJsonObject>
#include <QtQml/qqml.h>

#include <optional>

namespace {

using doubles::objectOf;
using doubles::stateNamed;

} // namespace

// --- tickets

FakeTicketBloc::FakeTicketBloc(QObject *parent) : TicketBloc(nullptr, parent) {}

int FakeTicketBloc::waitingConversations() const
{
    // A QPointer turns null when its object is destroyed, so entries for conversations that are
    // gone stay in the list but are not counted.
    int count = 0;
    for (const QPointer<TicketConversation> &conversation : m_waiting)
        count += conversation ? 1 : 0;
    return count;
}

void FakeTicketBloc::setState(const QString &kind, const QVariantMap &fields)
{
    std::optional<TicketState> next = stateNamed<TicketState>(kind);
    if (!next)
        return;
    if (auto *loaded = std::get_if<TicketListLoaded>(&*next)) {
        for (const QVariant &ticket : fields.value(QStringLiteral("tickets")).toList())
            loaded->tickets.append(TicketModel::fromJson(objectOf(ticket)));
    } else if (auto *error = std::get_if<TicketError>(&*next)) {
        error->message = fields.value(QStringLiteral("message")).toString();
    }
    replaceState(*next);
}

void FakeTicketBloc::answerDetail(const QVariant &ticket)
{
    // The list is emptied before anything is answered. A conversation opened in reaction to
    // finish() then joins the new list and waits for the next answer, and the loop is not
    // disturbed.
    const QList<QPointer<TicketConversation>> waiting = std::exchange(m_waiting, {});
    const bool failed = doubles::isNull(ticket);
    for (const QPointer<TicketConversation> &conversation : waiting) {
        // The same answer goes to all of them, whatever ticket they were opened for: with tickets
        // 1 and 2 waiting, a map with id 1 gives both ticket 1.
        if (conversation)
            conversation->finish(failed ? std::nullopt : std::optional(TicketModel::fromJson(objectOf(ticket))));
    }
    // waitingConversations has this as its notify signal, so bindings to the count are read again
    // although no event was recorded.
    emit eventsChanged();
}

void FakeTicketBloc::requestTickets()
{
    record(QStringLiteral("requestTickets"));
}

void FakeTicketBloc::createTicket(const QString &subject, const QString &message, qint64 level)
{
    recordFields(
        QStringLiteral("createTicket"),
        {{QStringLiteral("subject"), subject}, {QStringLiteral("message"), message}, {QStringLiteral("level"), level}});
}

void FakeTicketBloc::replyTicket(qint64 ticketId, const QString &message)
{
    recordFields(QStringLiteral("replyTicket"),
                 {{QStringLiteral("ticketId"), ticketId}, {QStringLiteral("message"), message}});
}

void FakeTicketBloc::closeTicket(qint64 ticketId)
{
    recordFields(QStringLiteral("closeTicket"), {{QStringLiteral("ticketId"), ticketId}});
}

TicketConversation *FakeTicketBloc::openConversation(QObject *owner, const TicketItem &ticket)
{
    // The real holder's refusals, then a conversation that waits for the
    // test's answer.
    if (!owner || !ticket.ticket() || !ticket.hasId())
        return nullptr;
    auto *conversation = new TicketConversation(*ticket.ticket(), owner);
    // Added before the event is recorded, so that code reacting to the event already finds it
    // counted. A refused call gets this far neither in the list nor in the events.
    m_waiting.append(conversation);
    recordFields(QStringLiteral("openConversation"), {{QStringLiteral("ticketId"), ticket.id()}});
    return conversation;
}

// --- invitations

FakeInviteBloc::FakeInviteBloc(QObject *parent) : InviteBloc(nullptr, parent) {}

void FakeInviteBloc::setState(const QString &kind, const QVariantMap &fields)
{
    std::optional<InviteState> next = stateNamed<InviteState>(kind);
    if (!next)
        return;
    // An absent invite is parsed as an empty object, so the state is still published.
    if (auto *loaded = std::get_if<InviteLoaded>(&*next))
        loaded->invite = InviteModel::fromJson(objectOf(fields.value(QStringLiteral("invite"))));
    else if (auto *error = std::get_if<InviteError>(&*next))
        error->message = fields.value(QStringLiteral("message")).toString();
    replaceState(*next);
}

void FakeInviteBloc::load()
{
    record(QStringLiteral("load"));
}

void FakeInviteBloc::generateCode()
{
    record(QStringLiteral("generateCode"));
}

void registerSupportDoubles()
{
    const char *uri = "PalvenorTest";
    qmlRegisterType<FakeTicketBloc>(uri, 1, 0, "FakeTicketBloc");
    qmlRegisterType<FakeInviteBloc>(uri, 1, 0, "FakeInviteBloc");
}
