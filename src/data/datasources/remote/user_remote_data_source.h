// The account, its subscription and the plans on sale.
#pragma once

#include "domain/models/plan_model.h"
#include "domain/models/subscribe_model.h"
#include "domain/models/user_model.h"

#include <QCoroTask>
#include <QList>

class ApiClient;

// Each call is a separate request and nothing is cached in the implementation, so calls can be
// made in any order and two results may reflect different moments.
class UserRemoteDataSource
{
public:
    virtual ~UserRemoteDataSource() = default;
    virtual QCoro::Task<UserModel> getUserInfo() = 0;
    virtual QCoro::Task<SubscribeModel> getSubscribeInfo() = 0;
    virtual QCoro::Task<QList<PlanModel>> getPlanList() = 0;
};

class UserRemoteDataSourceImpl : public UserRemoteDataSource
{
public:
    explicit UserRemoteDataSourceImpl(ApiClient &apiClient) : m_apiClient(apiClient) {}

    QCoro::Task<UserModel> getUserInfo() override;
    QCoro::Task<SubscribeModel> getSubscribeInfo() override;
    QCoro::Task<QList<PlanModel>> getPlanList() override;

private:
    // A reference cannot be reseated, so one object stays with one client for life; the client is
    // not owned.
    ApiClient &m_apiClient;
};
