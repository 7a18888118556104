#include "core/utils/json_fields.h"

#include <QJsonDocument>
#include <QLocale>

#include <cmath>
#include <limits>

namespace jsonfields {

namespace {

bool isAbsent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// The number as an exact 64-bit integer when it holds one (as parsed from
// "12" or "12.0"); absent for reals with a fraction, out-of-range values and
// non-finite values. Qt answers toInteger() on NaN with the smallest integer,
// so the finiteness test comes first.
std::optional<qint64> exactInteger(const QJsonValue &number)
{
    if (!std::isfinite(number.toDouble()))
        return std::nullopt;
    // Ask with two different fallbacks to tell a stored 0 from "not an integer".
    const qint64 exact = number.toInteger(0);
    if (exact != 0 || number.toInteger(1) == 0)
        return exact;
    return std::nullopt;
}

} // namespace

qint64 truncateToInt64(double value) noexcept
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exact as a double; everything at or beyond it saturates.
    constexpr double kTwo63 = 9223372036854775808.0;
    const double t = std::trunc(value);
    if (t >= kTwo63)
        return std::numeric_limits<qint64>::max();
    if (t < -kTwo63)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(t);
}

QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        if (const auto exact = exactInteger(value))
            return QString::number(*exact);
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

std::optional<qint64> toInteger(const QJsonValue &value, QAnyStringView field)
{
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        throw FormatException(field.toString());
    // A number parsed as an integer keeps all 64 bits.
    if (const auto exact = exactInteger(value))
        return exact;
    const double real = value.toDouble();
    // NaN cannot come from JSON text, only from a value built in code; it is
    // written out as null, so it reads as absent too.
    if (std::isnan(real))
        return std::nullopt;
    return truncateToInt64(real);
}

std::optional<double> toReal(const QJsonValue &value, QAnyStringView field)
{
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isDouble())
        throw FormatException(field.toString());
    const double real = value.toDouble();
    // Infinities and NaN are written out as null: read them as absent.
    if (!std::isfinite(real))
        return std::nullopt;
    return real;
}

std::optional<QString> toText(const QJsonValue &value, QAnyStringView field)
{
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isString())
        throw FormatException(field.toString());
    return value.toString();
}

std::optional<bool> toFlag(const QJsonValue &value, QAnyStringView field)
{
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isBool())
        throw FormatException(field.toString());
    return value.toBool();
}

std::optional<QStringList> toTextList(const QJsonValue &value, QAnyStringView field)
{
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isArray())
        throw FormatException(field.toString());
    const QJsonArray array = value.toArray();
    QStringList result;
    result.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isString())
            throw FormatException(field.toString() + QLatin1Char('[') + QString::number(i) + QLatin1Char(']'));
        result.append(element.toString());
    }
    return result;
}

std::optional<QJsonObject> toMap(const QJsonValue &value, QAnyStringView field)
{
    if (isAbsent(value))
        return std::nullopt;
    if (!value.isObject())
        throw FormatException(field.toString());
    return value.toObject();
}

} // namespace jsonfields
