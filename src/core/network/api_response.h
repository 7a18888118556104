// The panel's reply envelope {"code", "message", "data"}. A reply counts as
// successful when its code is absent, 0 or 200.
#pragma once

#include "core/utils/json_fields.h"
#include "core/utils/panel_text.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

template <class T = QJsonValue>
struct ApiResponse
{
    std::optional<qint64> code;
    std::optional<QString> message;
    std::optional<T> data;

    bool isSuccess() const { return !code || *code == 0 || *code == 200; }

    // "code" must be a number (truncated) or absent, "message" a text or
    // absent (cut as every panel text is); another kind throws
    // FormatException. "data" (absent or null
    // stays absent) goes through `convert` when one is given, else it is kept
    // as it is (only for T = QJsonValue).
    static ApiResponse fromJson(const QJsonObject &json, const std::function<T(const QJsonValue &)> &convert = {})
    {
        ApiResponse r;
        r.code = jsonfields::integer(json, "code");
        r.message = jsonfields::text(json, "message");
        if (r.message)
            r.message = paneltext::cut(*r.message, paneltext::kLineLimit);
        const QJsonValue data = json.value(QLatin1String("data"));
        if (data.isUndefined() || data.isNull())
            return r;
        if (convert) {
            r.data = convert(data);
        } else {
            // A typed payload needs a converter; without one it cannot be read.
            if constexpr (std::is_same_v<T, QJsonValue>)
                r.data = data;
            else
                throw FormatException(QStringLiteral("data"));
        }
        return r;
    }
};
