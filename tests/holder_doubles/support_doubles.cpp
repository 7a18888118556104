/*
 * Gives QML tests ticket and invitation holders whose requests are only logged and whose state the
 * test sets through setState(). Ticket conversations add a second path: openConversation() hands
 * out a real TicketConversation and remembers it in m_waiting, and it stays unanswered until the
 * test calls answerDetail(), which finishes the waiting ones together. The list holds guarded
 * pointers, so a conversation destroyed in the meantime is skipped in both counting and answering.
 */
#include "support_doubles.h"

#include "type_name.h"

#include <QJsonObject>
#include <QtQml/qqml.h>

#include <optional>

namespace {

// The alternative of `Family` whose struct is named `name`, default-made.
template <typename Family>
std::optional<Family> stateNamed(const QString &name)
{
    std::optional<Family> found;
    // Tries every alternative by index through a comma fold. Building by index, not by type, picks
    // exactly the alternative whose name was compared.
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        ((type_name::className<std::variant_alternative_t<I, Family>>() == name
              ? (void)(found = Family(std::in_place_index<I>))
              : (void)0),
         ...);
    }
    (std::make_index_sequence<std::variant_size_v<Family>>{});
    if (!found)
        qWarning("holder double: no state named %s", qPrintable(name));
    return found;
}

QStringList namesOf(const EventLog &log)
{
    QStringList names;
    for (const QVariant &event : log.events)
        names.append(event.toMap().value(QStringLiteral("name")).toString());
    return names;
}

// A value that is not a map gives an empty object, so the model reader then sees no fields at all.
QJsonObject objectOf(const QVariant &value)
{
    return QJsonObject::fromVariantMap(value.toMap());
}

} // namespace

// --- tickets

FakeTicketBloc::FakeTicketBloc(QObject *parent) : TicketBloc(nullptr, parent)
{
    connect(&m_log, &EventLog::changed, this, &FakeTicketBloc::eventsChanged);
}

QStringList FakeTicketBloc::names() const
{
    return namesOf(m_log);
}

// Counts conversations still alive and unanswered. With three opened and one destroyed since, the
// list still has three entries but the result is 2.
int FakeTicketBloc::waitingConversations() const
{
    int count = 0;
    for (const QPointer<TicketConversation> &conversation : m_waiting)
        count += conversation ? 1 : 0;
    return count;
}

// Fills the new state locally and publishes it once. States other than the list and the error
// carry no fields here and go out default-made.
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

// Finishes every waiting conversation with the same ticket. An invalid or null `ticket` stands for
// a failed request and finishes them with nullopt.
void FakeTicketBloc::answerDetail(const QVariant &ticket)
{
    // The list is taken out before anything is finished. A conversation opened in reaction to
    // finish() then lands in the emptied m_waiting and waits for the next answer, without
    // disturbing this loop.
    const QList<QPointer<TicketConversation>> waiting = std::exchange(m_waiting, {});
    const bool failed = !ticket.isValid() || ticket.isNull();
    for (const QPointer<TicketConversation> &conversation : waiting) {
        // Checked at its own turn, because finishing one conversation may destroy another further
        // on.
        if (conversation)
            conversation->finish(failed ? std::nullopt : std::optional(TicketModel::fromJson(objectOf(ticket))));
    }
    // No event is logged here, so the change in the waiting count needs its own signal.
    emit eventsChanged();
}

void FakeTicketBloc::requestTickets()
{
    m_log.record({{QStringLiteral("name"), QStringLiteral("requestTickets")}});
}

void FakeTicketBloc::createTicket(const QString &subject, const QString &message, qint64 level)
{
    m_log.record({{QStringLiteral("name"), QStringLiteral("createTicket")},
                  {QStringLiteral("subject"), subject},
                  {QStringLiteral("message"), message},
                  {QStringLiteral("level"), level}});
}

void FakeTicketBloc::replyTicket(qint64 ticketId, const QString &message)
{
    m_log.record({{QStringLiteral("name"), QStringLiteral("replyTicket")},
                  {QStringLiteral("ticketId"), ticketId},
                  {QStringLiteral("message"), message}});
}

void FakeTicketBloc::closeTicket(qint64 ticketId)
{
    m_log.record({{QStringLiteral("name"), QStringLiteral("closeTicket")}, {QStringLiteral("ticketId"), ticketId}});
}

// A refused call returns null before it touches the log or the waiting list, so a test sees no
// event for it.
TicketConversation *FakeTicketBloc::openConversation(QObject *owner, const TicketItem &ticket)
{
    // The real holder's refusals, then a conversation that waits for the
    // test's answer.
    if (!owner || !ticket.ticket() || !ticket.hasId())
        return nullptr;
    auto *conversation = new TicketConversation(*ticket.ticket(), owner);
    // Added before the event is logged, so code that reacts to the log already finds this
    // conversation in the waiting count.
    m_waiting.append(conversation);
    m_log.record(
        {{QStringLiteral("name"), QStringLiteral("openConversation")}, {QStringLiteral("ticketId"), ticket.id()}});
    return conversation;
}

// --- invitations

FakeInviteBloc::FakeInviteBloc(QObject *parent) : InviteBloc(nullptr, parent)
{
    connect(&m_log, &EventLog::changed, this, &FakeInviteBloc::eventsChanged);
}

QStringList FakeInviteBloc::names() const
{
    return namesOf(m_log);
}

void FakeInviteBloc::setState(const QString &kind, const QVariantMap &fields)
{
    std::optional<InviteState> next = stateNamed<InviteState>(kind);
    if (!next)
        return;
    if (auto *loaded = std::get_if<InviteLoaded>(&*next))
        loaded->invite = InviteModel::fromJson(objectOf(fields.value(QStringLiteral("invite"))));
    else if (auto *error = std::get_if<InviteError>(&*next))
        error->message = fields.value(QStringLiteral("message")).toString();
    replaceState(*next);
}

// Only logs the call; the test decides when and how the state follows.
void FakeInviteBloc::load()
{
    m_log.record({{QStringLiteral("name"), QStringLiteral("load")}});
}

void FakeInviteBloc::generateCode()
{
    m_log.record({{QStringLiteral("name"), QStringLiteral("generateCode")}});
}

void registerSupportDoubles()
{
    const char *uri = "PalvenorTest";
    qmlRegisterType<FakeTicketBloc>(uri, 1, 0, "FakeTicketBloc");
    qmlRegisterType<FakeInviteBloc>(uri, 1, 0, "FakeInviteBloc");
}
