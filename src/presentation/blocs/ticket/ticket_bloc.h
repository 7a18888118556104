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

// moc is shown the QObject base (see bloc.h) so QML tools see a QObject.
#ifdef Q_MOC_RUN
class TicketBloc : public BlocFace
#else
class TicketBloc : public Bloc<TicketEvent, TicketState>
#endif
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind NOTIFY stateChanged)
    Q_PROPERTY(QVariantList tickets READ tickets NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)

public:
    // The state's kind: one per alternative of TicketState, in its order.
    enum class Kind { Initial, Loading, Submitting, ListLoaded, Created, Replied, Closed, Error };
    Q_ENUM(Kind)

    Kind kind() const { return static_cast<Kind>(stateIndex()); }

    explicit TicketBloc(std::shared_ptr<TicketRepository> repository, QObject *parent = nullptr);

    QVariantList tickets() const;
    QString message() const;

    Q_INVOKABLE void requestTickets();
    Q_INVOKABLE void createTicket(const QString &subject, const QString &message, qint64 level);
    Q_INVOKABLE void replyTicket(qint64 ticketId, const QString &message);
    Q_INVOKABLE void closeTicket(qint64 ticketId);

private:
    static_assert(std::variant_size_v<TicketState> == 8, "one Kind per state");

    // Runs `call` between `busy` and `done`; a success then reloads the list.
    template <typename Call>
    QCoro::Task<void> submit(TicketState busy, TicketState done, Call call, Emitter &emitter);

    std::shared_ptr<TicketRepository> m_repository;
};
