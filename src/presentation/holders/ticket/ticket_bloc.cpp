/*
 * Runs ticket requests against the repository and publishes their progress as states. A list
 * request goes from TicketLoading to TicketListLoaded or TicketError. Creating, replying and
 * closing share submit(), which ends a success by asking for the list again. A conversation runs
 * beside this flow: its fetch reports to the conversation object and leaves the holder's state
 * alone.
 */
#include "presentation/holders/ticket/ticket_bloc.h"

#include "core/errors/app_exception.h"

#include <QPointer>

#include <exception>

namespace {

// The parameters are values because the coroutine outlives its caller's scope. The QPointer turns
// null when the conversation is destroyed during the fetch, and the answer is then dropped.
QCoro::Task<void> fetchConversation(std::shared_ptr<TicketRepository> repository, qint64 ticketId,
                                    QPointer<TicketConversation> conversation)
{
    std::optional<TicketModel> fetched;
    // Nobody awaits this task, so an escaping exception would skip finish() and leave the
    // conversation loading.
    try {
        fetched = co_await repository->getTicketDetail(ticketId);
    } catch (...) {
        // The sheet falls back to the card's ticket without a message.
        fetched.reset();
    }
    if (conversation)
        conversation->finish(std::move(fetched));
}

} // namespace

TicketBloc::TicketBloc(std::shared_ptr<TicketRepository> repository, QObject *parent)
    : Bloc(TicketInitial{}, parent), m_repository(std::move(repository))
{
    on<TicketListRequested>([this](const TicketListRequested &, Emitter &emitter) -> QCoro::Task<void> {
        emitter(TicketLoading{});
        // The copy keeps the repository alive while the call is awaited, whatever happens to the
        // holder.
        const std::shared_ptr<TicketRepository> repository = m_repository;
        try {
            const QList<TicketModel> tickets = co_await repository->getTicketList();
            emitter(TicketListLoaded{tickets});
        } catch (...) {
            emitter(TicketError{extractErrorMessage(std::current_exception())});
        }
    });
    on<TicketCreateRequested>([this](const TicketCreateRequested &event, Emitter &emitter) {
        const TicketState busy = TicketSubmitting{};
        const TicketState done = TicketCreated{};
        // The event is captured by value and submit() takes the callable by value, so the texts
        // last as long as the awaited call.
        const auto call = [event](TicketRepository &repository) {
            return repository.createTicket(event.subject, event.message, event.level);
        };
        return submit(busy, done, call, emitter);
    });
    on<TicketReplyRequested>([this](const TicketReplyRequested &event, Emitter &emitter) {
        const TicketState busy = TicketSubmitting{};
        const TicketState done = TicketReplied{};
        const auto call = [event](TicketRepository &repository) {
            return repository.replyTicket(event.ticketId, event.message);
        };
        return submit(busy, done, call, emitter);
    });
    on<TicketCloseRequested>([this](const TicketCloseRequested &event, Emitter &emitter) {
        // Closing reports TicketLoading while it runs, unlike creating and replying, which report
        // TicketSubmitting.
        const TicketState busy = TicketLoading{};
        const TicketState done = TicketClosed{};
        const auto call = [event](TicketRepository &repository) { return repository.closeTicket(event.ticketId); };
        return submit(busy, done, call, emitter);
    });
}

template <typename Call>
QCoro::Task<void> TicketBloc::submit(TicketState busy, TicketState done, Call call, Emitter &emitter)
{
    emitter(busy);
    const std::shared_ptr<TicketRepository> repository = m_repository;
    bool succeeded = false;
    try {
        co_await call(*repository);
        succeeded = true;
    } catch (...) {
        emitter(TicketError{extractErrorMessage(std::current_exception())});
    }
    // A failure ends with TicketError and no reload, so the rows stay as they were.
    if (!succeeded || emitter.isDone())
        co_return;
    // The success state is published before the reload starts, so a screen
    // sees it once before the list comes back.
    emitter(done);
    // A listener of the success state may have closed the holder.
    if (emitter.isDone())
        co_return;
    const TicketListRequested reload;
    // The reload is an event of its own, with its own loading and error states. A successful
    // creation thus runs through Submitting, Created, Loading and ListLoaded.
    add(reload);
}

void TicketBloc::showRows()
{
    if (const auto *loaded = stateAs<TicketListLoaded>())
        m_rows.show(loaded->tickets);
}

TicketConversation *TicketBloc::openConversation(QObject *owner, const TicketItem &ticket)
{
    if (!owner || !ticket.ticket() || !ticket.hasId())
        return nullptr;
    // Its parent keeps it: the script engine does not collect an object
    // that has one.
    auto *conversation = new TicketConversation(*ticket.ticket(), owner);
    // With nothing to fetch from, the conversation ends at once on the card's ticket instead of
    // loading for good.
    if (!m_repository) {
        conversation->finish(std::nullopt);
        return conversation;
    }
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle, so the sheet gets its conversation while the fetch is under way.
    fetchConversation(m_repository, ticket.id(), conversation);
    return conversation;
}

QString TicketBloc::message() const
{
    const auto *error = stateAs<TicketError>();
    return error ? error->message : QString();
}

void TicketBloc::requestTickets()
{
    add(TicketListRequested{});
}

void TicketBloc::createTicket(const QString &subject, const QString &message, qint64 level)
{
    add(TicketCreateRequested{subject, message, level});
}

void TicketBloc::replyTicket(qint64 ticketId, const QString &message)
{
    add(TicketReplyRequested{ticketId, message});
}

void TicketBloc::closeTicket(qint64 ticketId)
{
    add(TicketCloseRequested{ticketId});
}
