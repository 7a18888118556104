/*
 * Converts the account record between JSON and UserModel. The user repository stores the text made
 * from toJson and later rebuilds the account from it with fromJson, so the two key lists have to
 * stay in step.
 */
#include "data/models/user_model.h"

#include "core/utils/json_fields.h"

namespace jf = jsonfields;

UserModel UserModel::fromJson(const QJsonObject &json)
{
    // A field of the wrong kind throws out of this function, so the caller gets either a fully
    // read record or none, not a half-filled one.
    UserModel m;
    m.id = jf::integer(json, "id");
    m.email = jf::text(json, "email");
    m.uuid = jf::text(json, "uuid");
    m.transferEnable = jf::integer(json, "transfer_enable");
    m.lastLoginAt = jf::integer(json, "last_login_at");
    m.createdAt = jf::integer(json, "created_at");
    m.banned = jf::integer(json, "banned");
    m.remindExpire = jf::integer(json, "remind_expire");
    m.remindTraffic = jf::integer(json, "remind_traffic");
    m.u = jf::integer(json, "u");
    m.d = jf::integer(json, "d");
    m.expiredAt = jf::integer(json, "expired_at");
    m.planId = jf::integer(json, "plan_id");
    // These three amounts are read as floating-point numbers; the other numeric fields are read as
    // integers.
    m.balance = jf::real(json, "balance");
    m.commission = jf::real(json, "commission");
    m.commissionBalance = jf::real(json, "commission_balance");
    m.inviteUserId = jf::integer(json, "invite_user_id");
    m.telegramId = jf::integer(json, "telegram_id");
    return m;
}

QJsonObject UserModel::toJson() const
{
    // A new field needs a line here as well as in fromJson. With only the reading side, it would
    // be filled after a fetch but gone once the account is loaded from the stored text.
    return QJsonObject{
        {QStringLiteral("id"), jf::write(id)},
        {QStringLiteral("email"), jf::write(email)},
        {QStringLiteral("uuid"), jf::write(uuid)},
        {QStringLiteral("transfer_enable"), jf::write(transferEnable)},
        {QStringLiteral("last_login_at"), jf::write(lastLoginAt)},
        {QStringLiteral("created_at"), jf::write(createdAt)},
        {QStringLiteral("banned"), jf::write(banned)},
        {QStringLiteral("remind_expire"), jf::write(remindExpire)},
        {QStringLiteral("remind_traffic"), jf::write(remindTraffic)},
        {QStringLiteral("u"), jf::write(u)},
        {QStringLiteral("d"), jf::write(d)},
        {QStringLiteral("expired_at"), jf::write(expiredAt)},
        {QStringLiteral("plan_id"), jf::write(planId)},
        {QStringLiteral("balance"), jf::write(balance)},
        {QStringLiteral("commission"), jf::write(commission)},
        {QStringLiteral("commission_balance"), jf::write(commissionBalance)},
        {QStringLiteral("invite_user_id"), jf::write(inviteUserId)},
        {QStringLiteral("telegram_id"), jf::write(telegramId)},
    };
}
