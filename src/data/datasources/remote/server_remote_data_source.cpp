/*
 * Fetches the nodes with one GET; a successful reply without a list gives no nodes, not an error.
 */
#include "data/datasources/remote/server_remote_data_source.h"

#include "data/datasources/remote/remote_reply.h"

QCoro::Task<QList<ServerModel>> ServerRemoteDataSourceImpl::getServerList()
{
    const ApiReply reply = co_await m_apiClient.get(QStringLiteral("/api/v1/user/server/fetch"));
    co_return remote::list<ServerModel>(reply, QString::fromUtf8("获取节点列表失败"));
}
