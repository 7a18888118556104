/*
 * Passes invite queries and code generation straight to the remote source, with nothing cached.
 */
#include "data/repositories/invite_repository_impl.h"

#include "data/datasources/remote/invite_remote_data_source.h"

QCoro::Task<InviteModel> InviteRepositoryImpl::getInviteInfo()
{
    co_return co_await m_remote.getInviteInfo();
}

QCoro::Task<> InviteRepositoryImpl::generateInviteCode()
{
    co_await m_remote.generateInviteCode();
}
