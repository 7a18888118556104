/*
 * Reads the account, its subscription and the plans, one GET each. The first two use
 * remote::record, so success without "data" is a failure; plans use remote::list, where it means
 * an empty list.
 */
#include "data/datasources/remote/user_remote_data_source.h"

#include "data/datasources/remote/remote_reply.h"

QCoro::Task<UserModel> UserRemoteDataSourceImpl::getUserInfo()
{
    const ApiReply reply = co_await m_apiClient.get(QStringLiteral("/api/v1/user/info"));
    co_return remote::record<UserModel>(reply, QString::fromUtf8("获取用户信息失败"));
}

QCoro::Task<SubscribeModel> UserRemoteDataSourceImpl::getSubscribeInfo()
{
    const ApiReply reply = co_await m_apiClient.get(QStringLiteral("/api/v1/user/getSubscribe"));
    co_return remote::record<SubscribeModel>(reply, QString::fromUtf8("获取订阅信息失败"));
}

// A list element that is not an object still makes the call throw.
QCoro::Task<QList<PlanModel>> UserRemoteDataSourceImpl::getPlanList()
{
    const ApiReply reply = co_await m_apiClient.get(QStringLiteral("/api/v1/user/plan/fetch"));
    co_return remote::list<PlanModel>(reply, QString::fromUtf8("获取套餐列表失败"));
}
