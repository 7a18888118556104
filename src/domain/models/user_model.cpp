/*
 * Decodes the signed-in account from JSON and encodes it through the field visitor in the header.
 * The email is shortened while decoding, so a later toJson gives the shortened text and not the
 * one received.
 */
#include "domain/models/user_model.h"

#include "core/utils/json_fields.h"
#include "core/utils/panel_text.h"

namespace jf = jsonfields;

UserModel UserModel::fromJson(const QJsonObject &json)
{
    UserModel m;
    m.id = jf::integer(json, "id");
    // Shown on the account screen: cut as every panel text is.
    m.email = jf::text(json, "email");
    // The check keeps an absent email absent and avoids dereferencing an empty optional. The uuid
    // below is left uncut because it can serve as a credential, which has to stay exact.
    if (m.email)
        m.email = paneltext::cut(*m.email, paneltext::kLineLimit);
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
    // The three money figures are read as floating point, unlike the integer prices of a plan.
    m.balance = jf::real(json, "balance");
    m.commission = jf::real(json, "commission");
    m.commissionBalance = jf::real(json, "commission_balance");
    m.inviteUserId = jf::integer(json, "invite_user_id");
    m.telegramId = jf::integer(json, "telegram_id");
    return m;
}

QJsonObject UserModel::toJson() const
{
    return jf::toObject(*this);
}
