// Doubles of the support screen's and invitation screen's holders for the Qt
// Quick tests, in the manner of holder_doubles.h: each is the real holder
// type, runs no handler, records every event method called on it and shows
// whatever state a test gives it:
//
//     tickets.setState("TicketListLoaded", { tickets: [{ id: 1, subject: "Slow", status: 0 }] })
//     invite.setState("InviteLoaded", { invite: { codes: [{ code: "AB12" }], stat: {} } })
//
// The ticket double keeps the conversations it opened waiting until the
// test answers them with answerDetail().
#pragma once

#include "holder_doubles.h"
#include "presentation/holders/invite/invite_bloc.h"
#include "presentation/holders/ticket/ticket_bloc.h"

#include <QList>
#include <QPointer>

class FakeTicketBloc : public TicketBloc, public EventRecorder
{
    Q_OBJECT
    PALVENOR_RECORDS_EVENTS
    // Conversations opened and not yet answered (and not gone).
    Q_PROPERTY(int waitingConversations READ waitingConversations NOTIFY eventsChanged)

public:
    explicit FakeTicketBloc(QObject *parent = nullptr);

    int waitingConversations() const;

    // "TicketListLoaded" takes `tickets` (panel maps), "TicketError" takes
    // `message`.
    Q_INVOKABLE void setState(const QString &kind, const QVariantMap &fields = {});
    // Answers every waiting conversation still there: with the ticket's panel
    // map, or, given null, as a failed fetch.
    Q_INVOKABLE void answerDetail(const QVariant &ticket);

    void requestTickets() override;
    void createTicket(const QString &subject, const QString &message, qint64 level) override;
    void replyTicket(qint64 ticketId, const QString &message) override;
    void closeTicket(qint64 ticketId) override;
    TicketConversation *openConversation(QObject *owner, const TicketItem &ticket) override;

private:
    QList<QPointer<TicketConversation>> m_waiting;
};

class FakeInviteBloc : public InviteBloc, public EventRecorder
{
    Q_OBJECT
    PALVENOR_RECORDS_EVENTS

public:
    explicit FakeInviteBloc(QObject *parent = nullptr);

    // "InviteLoaded" takes `invite` (the panel map), "InviteError" takes
    // `message`.
    Q_INVOKABLE void setState(const QString &kind, const QVariantMap &fields = {});

    void load() override;
    void generateCode() override;
};

// Registers FakeTicketBloc and FakeInviteBloc in "PalvenorTest" 1.0.
void registerSupportDoubles();
