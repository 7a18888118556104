/*
 * Declares the invite repository, a stateless layer over a remote source that it borrows and that
 * must outlive it.
 */
#pragma once

#include "domain/repositories/invite_repository.h"

class InviteRemoteDataSource;

class InviteRepositoryImpl : public InviteRepository
{
public:
    explicit InviteRepositoryImpl(InviteRemoteDataSource &remote) : m_remote(remote) {}

    QCoro::Task<InviteModel> getInviteInfo() override;
    QCoro::Task<> generateInviteCode() override;

private:
    InviteRemoteDataSource &m_remote;
};
