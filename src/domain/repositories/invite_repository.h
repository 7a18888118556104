/*
 * Asynchronous interface for reading invitation data and generating codes; generateInviteCode
 * itself yields no value.
 */
#pragma once

#include "domain/models/invite_model.h"

#include <QCoroTask>

class InviteRepository
{
public:
    virtual ~InviteRepository() = default;
    virtual QCoro::Task<InviteModel> getInviteInfo() = 0;
    virtual QCoro::Task<> generateInviteCode() = 0;
};
