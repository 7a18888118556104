// The proxy nodes of the account.
#pragma once

#include "domain/models/server_model.h"

#include <QCoroTask>
#include <QList>

class ApiClient;

class ServerRemoteDataSource
{
public:
    // Virtual so that deleting an implementation through this interface runs its own destructor.
    virtual ~ServerRemoteDataSource() = default;
    virtual QCoro::Task<QList<ServerModel>> getServerList() = 0;
};

class ServerRemoteDataSourceImpl : public ServerRemoteDataSource
{
public:
    explicit ServerRemoteDataSourceImpl(ApiClient &apiClient) : m_apiClient(apiClient) {}

    QCoro::Task<QList<ServerModel>> getServerList() override;

private:
    // Borrowed from the creator, who must keep the client alive while this object is used.
    ApiClient &m_apiClient;
};
