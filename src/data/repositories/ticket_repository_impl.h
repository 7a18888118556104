/*
 * Declares the ticket repository, which also serves the knowledge list and keeps no copies of
 * either.
 */
#pragma once

#include "domain/repositories/ticket_repository.h"

class TicketRemoteDataSource;

class TicketRepositoryImpl : public TicketRepository
{
public:
    explicit TicketRepositoryImpl(TicketRemoteDataSource &remote) : m_remote(remote) {}

    QCoro::Task<QList<TicketModel>> getTicketList() override;
    QCoro::Task<TicketModel> getTicketDetail(qint64 ticketId) override;
    QCoro::Task<> createTicket(QString subject, QString message, qint64 level) override;
    QCoro::Task<> replyTicket(qint64 ticketId, QString message) override;
    QCoro::Task<> closeTicket(qint64 ticketId) override;
    QCoro::Task<QList<KnowledgeModel>> getKnowledgeList() override;

private:
    /* Borrowed, not owned; it must outlive this object and the tasks still waiting on it. */
    TicketRemoteDataSource &m_remote;
};
