// Invitation codes and commission figures.
#pragma once

#include "domain/models/invite_model.h"

#include <QCoroTask>

class ApiClient;

// Callers hold this interface, so tests or other sources can replace the implementation below it.
class InviteRemoteDataSource
{
public:
    virtual ~InviteRemoteDataSource() = default;
    virtual QCoro::Task<InviteModel> getInviteInfo() = 0;
    virtual QCoro::Task<> generateInviteCode() = 0;
};

class InviteRemoteDataSourceImpl : public InviteRemoteDataSource
{
public:
    explicit InviteRemoteDataSourceImpl(ApiClient &apiClient) : m_apiClient(apiClient) {}

    QCoro::Task<InviteModel> getInviteInfo() override;
    QCoro::Task<> generateInviteCode() override;

private:
    // Held by reference and not owned: the client must stay alive for as long as calls are made
    // here.
    ApiClient &m_apiClient;
};
