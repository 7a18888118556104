/*
 * Forwards ticket and knowledge calls to the remote source, packing the arguments of the two
 * writing calls into request structs. Nothing is cached, and creating, replying or closing returns
 * no updated ticket, so a caller that wants the new state has to fetch it again.
 */
#include "data/repositories/ticket_repository_impl.h"

#include "data/datasources/remote/ticket_remote_data_source.h"

QCoro::Task<QList<TicketModel>> TicketRepositoryImpl::getTicketList()
{
    co_return co_await m_remote.getTicketList();
}

QCoro::Task<TicketModel> TicketRepositoryImpl::getTicketDetail(qint64 ticketId)
{
    co_return co_await m_remote.getTicketDetail(ticketId);
}

QCoro::Task<> TicketRepositoryImpl::createTicket(QString subject, QString message, qint64 level)
{
    CreateTicketRequest request;
    request.subject = subject;
    request.message = message;
    request.level = level;
    co_await m_remote.createTicket(request);
}

QCoro::Task<> TicketRepositoryImpl::replyTicket(qint64 ticketId, QString message)
{
    ReplyTicketRequest request;
    // The ticket's id travels in the request itself, next to the text.
    request.id = ticketId;
    request.message = message;
    co_await m_remote.replyTicket(request);
}

QCoro::Task<> TicketRepositoryImpl::closeTicket(qint64 ticketId)
{
    co_await m_remote.closeTicket(ticketId);
}

QCoro::Task<QList<KnowledgeModel>> TicketRepositoryImpl::getKnowledgeList()
{
    co_return co_await m_remote.getKnowledgeList();
}
