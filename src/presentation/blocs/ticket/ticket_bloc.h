// The support tickets of the help and support screen: the list, a new
// ticket, a reply and closing. The screen creates one, sends
// TicketListRequested at once and closes it when it goes.
#pragma once

#include "bloc.h"
#include "domain/repositories/ticket_repository.h"
#include "presentation/blocs/ticket/ticket_event.h"
#include "presentation/blocs/ticket/ticket_state.h"

#include <QVariantList>

#include <memory>

class TicketBloc : public Bloc<TicketEvent, TicketState>
{
    Q_OBJECT
    Q_PROPERTY(QVariantList tickets READ tickets NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    explicit TicketBloc(std::shared_ptr<TicketRepository> repository, QObject *parent = nullptr);

    QVariantList tickets() const;
    QString message() const;

    Q_INVOKABLE void requestTickets();
    Q_INVOKABLE void createTicket(const QString &subject, const QString &message, qint64 level);
    Q_INVOKABLE void replyTicket(qint64 ticketId, const QString &message);
    Q_INVOKABLE void closeTicket(qint64 ticketId);

private:
    // Runs `call` between `busy` and `done`; a success then reloads the list.
    template <typename Call>
    QCoro::Task<void> submit(TicketState busy, TicketState done, Call call, Emitter &emitter);

    std::shared_ptr<TicketRepository> m_repository;
};
