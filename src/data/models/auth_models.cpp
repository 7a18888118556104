#include "data/models/auth_models.h"

#include "core/utils/json_fields.h"

namespace jf = jsonfields;

AuthResponse AuthResponse::fromJson(const QJsonObject &json)
{
    AuthResponse r;
    r.authData = jf::text(json, "auth_data");
    r.token = jf::text(json, "token");
    return r;
}

QJsonObject AuthResponse::toJson() const
{
    return QJsonObject{
        {QStringLiteral("auth_data"), jf::write(authData)},
        {QStringLiteral("token"), jf::write(token)},
    };
}

QJsonObject LoginRequest::toJson() const
{
    return QJsonObject{
        {QStringLiteral("email"), jf::write(email)},
        {QStringLiteral("password"), jf::write(password)},
    };
}

QJsonObject RegisterRequest::toJson() const
{
    return QJsonObject{
        {QStringLiteral("email"), jf::write(email)},
        {QStringLiteral("password"), jf::write(password)},
        {QStringLiteral("email_code"), jf::write(emailCode)},
        {QStringLiteral("invite_code"), jf::write(inviteCode)},
    };
}

QJsonObject ForgotPasswordRequest::toJson() const
{
    return QJsonObject{
        {QStringLiteral("email"), jf::write(email)},
        {QStringLiteral("email_code"), jf::write(emailCode)},
        {QStringLiteral("password"), jf::write(password)},
    };
}
