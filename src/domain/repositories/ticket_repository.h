/*
 * Asynchronous interface for support tickets and the knowledge list. Creating, replying and
 * closing yield no value, so the resulting ticket has to be read through getTicketList or
 * getTicketDetail.
 */
#pragma once

#include "domain/models/knowledge_model.h"
#include "domain/models/ticket_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class TicketRepository
{
public:
    virtual ~TicketRepository() = default;
    virtual QCoro::Task<QList<TicketModel>> getTicketList() = 0;
    virtual QCoro::Task<TicketModel> getTicketDetail(qint64 ticketId) = 0;
    virtual QCoro::Task<> createTicket(QString subject, QString message, qint64 level) = 0;
    virtual QCoro::Task<> replyTicket(qint64 ticketId, QString message) = 0;
    virtual QCoro::Task<> closeTicket(qint64 ticketId) = 0;
    virtual QCoro::Task<QList<KnowledgeModel>> getKnowledgeList() = 0;
};
