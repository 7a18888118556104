// The support tickets of the help and support screen: the list, a new
// ticket, a reply and closing. The screen gets one from HolderFactory, which
// sends TicketListRequested at once and closes it when the screen goes. It
// also hands the ticket sheet a conversation that fetches one ticket's
// messages.
#pragma once

#include "bloc.h"
#include "domain/repositories/ticket_repository.h"
#include "presentation/holders/ticket/ticket_conversation.h"
#include "presentation/holders/ticket/ticket_event.h"
#include "presentation/holders/ticket/ticket_item.h"
#include "presentation/holders/ticket/ticket_list_model.h"
#include "presentation/holders/ticket/ticket_state.h"

#include <memory>

// moc is shown the QObject base (see bloc.h) so QML tools see a QObject.
#ifdef Q_MOC_RUN
class TicketBloc : public BlocFace
#else
class TicketBloc : public Bloc<TicketEvent, TicketState>
#endif
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind NOTIFY stateChanged)
    // The tickets of the last TicketListLoaded, one model for the holder's
    // life, changed row by row; they stay while a reload runs.
    Q_PROPERTY(TicketListModel *tickets READ tickets CONSTANT)
    // The message of TicketError; empty otherwise.
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    // The state's kind: one per alternative of TicketState, in its order.
    enum class Kind { Initial, Loading, Submitting, ListLoaded, Created, Replied, Closed, Error };
    Q_ENUM(Kind)

    Kind kind() const { return static_cast<Kind>(stateIndex()); }

    explicit TicketBloc(std::shared_ptr<TicketRepository> repository, QObject *parent = nullptr);

    TicketListModel *tickets() { return &m_rows; }
    QString message() const;

    // Virtual so that a screen test's double can record them.
    Q_INVOKABLE virtual void requestTickets();
    Q_INVOKABLE virtual void createTicket(const QString &subject, const QString &message, qint64 level);
    Q_INVOKABLE virtual void replyTicket(qint64 ticketId, const QString &message);
    Q_INVOKABLE virtual void closeTicket(qint64 ticketId);

    // A conversation of `ticket` owned by `owner` (the ticket sheet), which
    // starts fetching the ticket's messages at once; null without an owner or
    // a ticket id.
    Q_INVOKABLE virtual TicketConversation *openConversation(QObject *owner, const TicketItem &ticket);

private:
    static_assert(std::variant_size_v<TicketState> == 8, "one Kind per state");

    // Runs `call` between `busy` and `done`; a success then reloads the list.
    template <typename Call>
    QCoro::Task<void> submit(TicketState busy, TicketState done, Call call, Emitter &emitter);

    // The rows follow each new state before a screen hears of it.
    void onStateReplaced() override { showRows(); }
    void showRows();

    std::shared_ptr<TicketRepository> m_repository;
    TicketListModel m_rows;
};
