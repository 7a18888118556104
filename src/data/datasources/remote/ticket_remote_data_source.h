// Support tickets and help articles.
#pragma once

#include "domain/models/knowledge_model.h"
#include "domain/models/ticket_model.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <optional>

class ApiClient;

class TicketRemoteDataSource
{
public:
    virtual ~TicketRemoteDataSource() = default;
    virtual QCoro::Task<QList<TicketModel>> getTicketList() = 0;
    virtual QCoro::Task<TicketModel> getTicketDetail(qint64 ticketId) = 0;
    virtual QCoro::Task<> createTicket(CreateTicketRequest request) = 0;
    virtual QCoro::Task<> replyTicket(ReplyTicketRequest request) = 0;
    virtual QCoro::Task<> closeTicket(qint64 ticketId) = 0;
    virtual QCoro::Task<QList<KnowledgeModel>> getKnowledgeList() = 0;
};

class TicketRemoteDataSourceImpl : public TicketRemoteDataSource
{
public:
    explicit TicketRemoteDataSourceImpl(ApiClient &apiClient) : m_apiClient(apiClient) {}

    QCoro::Task<QList<TicketModel>> getTicketList() override;
    QCoro::Task<TicketModel> getTicketDetail(qint64 ticketId) override;
    QCoro::Task<> createTicket(CreateTicketRequest request) override;
    QCoro::Task<> replyTicket(ReplyTicketRequest request) override;
    QCoro::Task<> closeTicket(qint64 ticketId) override;
    QCoro::Task<QList<KnowledgeModel>> getKnowledgeList() override;

    // The detail reply's "data" in any of the shapes panels send (the ticket,
    // {"data": ticket}, a list of tickets, sender flags as numbers or texts,
    // the text under another key) as one ticket.
    static TicketModel _parseTicketDetail(const QJsonValue &value, qint64 askedId);
    static QJsonObject _normalizeTicketMap(const QJsonObject &ticket, qint64 askedId);
    static QJsonObject _normalizeMessageMap(const QJsonObject &message, std::optional<qint64> ticketId);
    // An integer as is, another number truncated, a decimal text parsed.
    static std::optional<qint64> _asInt(const QJsonValue &value);
    // A flag as is, a number other than 0, or "1"/"true"/"yes" in any case.
    static bool _asBool(const QJsonValue &value);

private:
    ApiClient &m_apiClient;
};
