/*
 * Interface for account, subscription and plan data. The get calls are awaited, while the two
 * cached ones answer directly and may have nothing to give.
 */
#pragma once

#include "domain/models/plan_model.h"
#include "domain/models/subscribe_model.h"
#include "domain/models/user_model.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class UserRepository
{
public:
    virtual ~UserRepository() = default;
    virtual QCoro::Task<UserModel> getUserInfo() = 0;
    virtual QCoro::Task<SubscribeModel> getSubscribeInfo() = 0;
    virtual QCoro::Task<QList<PlanModel>> getPlanList() = 0;
    virtual std::optional<UserModel> getCachedUserInfo() = 0;
    virtual std::optional<SubscribeModel> getCachedSubscribeInfo() = 0;
};
