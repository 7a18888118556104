/*
 * Reads the invitation record and asks the panel for a new code, each with one GET checked by the
 * remote helpers.
 */
#include "data/datasources/remote/invite_remote_data_source.h"

#include "data/datasources/remote/remote_reply.h"

QCoro::Task<InviteModel> InviteRemoteDataSourceImpl::getInviteInfo()
{
    const ApiReply reply = co_await m_apiClient.get(QStringLiteral("/api/v1/user/invite/fetch"));
    co_return remote::record<InviteModel>(reply, QStringLiteral("Failed to get invite info"));
}

// The reply's "data" is dropped, so a caller that wants the updated record calls getInviteInfo
// again.
QCoro::Task<> InviteRemoteDataSourceImpl::generateInviteCode()
{
    const ApiReply reply = co_await m_apiClient.get(QStringLiteral("/api/v1/user/invite/save"));
    remote::none(reply, QStringLiteral("Failed to generate invite code"));
}
