/*
 * Converts sign-in data from and to JSON; the keys written come from each struct's visitFields.
 */
#include "data/models/auth_models.h"

#include "core/utils/json_fields.h"

namespace jf = jsonfields;

// Neither key is demanded here, so callers must handle a result in which tokenToKeep has no value.
AuthResponse AuthResponse::fromJson(const QJsonObject &json)
{
    AuthResponse r;
    r.authData = jf::text(json, "auth_data");
    r.token = jf::text(json, "token");
    return r;
}

QJsonObject AuthResponse::toJson() const
{
    return jf::toObject(*this);
}

QJsonObject LoginRequest::toJson() const
{
    return jf::toObject(*this);
}

QJsonObject RegisterRequest::toJson() const
{
    return jf::toObject(*this);
}

QJsonObject ForgotPasswordRequest::toJson() const
{
    return jf::toObject(*this);
}
