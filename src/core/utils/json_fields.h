// Typed reads and writes of panel JSON fields, shared by every panel record.
//
// Reading (a key of a JSON object):
// - absent and null both give std::nullopt;
// - an integer field takes any JSON number and truncates it toward zero;
//   numbers beyond the 64-bit range saturate at its ends;
// - a real field takes any JSON number (a non-finite one built in code, which
//   JSON text cannot hold, reads as absent, as it would be written as null);
// - every other field must hold exactly its kind (text, flag, list of texts,
//   object, list of objects);
// - any other value throws FormatException naming the key.
//
// Writing: every optional field is written, an absent one as JSON null.
#pragma once

#include "core/errors/format_exception.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace jsonfields {

// --- single values -----------------------------------------------------------

// `field` names the value in the exception when it has the wrong kind.
std::optional<qint64> toInteger(const QJsonValue &value, const QString &field);
std::optional<double> toReal(const QJsonValue &value, const QString &field);
std::optional<QString> toText(const QJsonValue &value, const QString &field);
std::optional<bool> toFlag(const QJsonValue &value, const QString &field);
std::optional<QStringList> toTextList(const QJsonValue &value, const QString &field);
std::optional<QJsonObject> toMap(const QJsonValue &value, const QString &field);

// The text form of any value: a text as it is, a number as its shortest
// decimal text ("7", "1.5"), "true"/"false", "null", and compact JSON for
// lists and objects; "" for an absent value.
QString textForm(const QJsonValue &value);

// A real truncated toward zero into the 64-bit range (saturating; NaN gives 0).
qint64 truncateToInt64(double value) noexcept;

// --- fields of an object -----------------------------------------------------

inline std::optional<qint64> integer(const QJsonObject &o, const char *key)
{
    return toInteger(o.value(QLatin1String(key)), QLatin1String(key));
}
inline std::optional<double> real(const QJsonObject &o, const char *key)
{
    return toReal(o.value(QLatin1String(key)), QLatin1String(key));
}
inline std::optional<QString> text(const QJsonObject &o, const char *key)
{
    return toText(o.value(QLatin1String(key)), QLatin1String(key));
}
inline std::optional<bool> flag(const QJsonObject &o, const char *key)
{
    return toFlag(o.value(QLatin1String(key)), QLatin1String(key));
}
inline std::optional<QStringList> textList(const QJsonObject &o, const char *key)
{
    return toTextList(o.value(QLatin1String(key)), QLatin1String(key));
}
inline std::optional<QJsonObject> map(const QJsonObject &o, const char *key)
{
    return toMap(o.value(QLatin1String(key)), QLatin1String(key));
}

// Each element must be an object and goes through T::fromJson, in order.
// A failure inside an element is reported as "<field>[<index>].<inner field>".
template <class T>
QList<T> decodeList(const QJsonArray &array, const QString &field = QString())
{
    QList<T> result;
    result.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        const QString where = field + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
        if (!element.isObject())
            throw FormatException(where);
        try {
            result.append(T::fromJson(element.toObject()));
        } catch (const FormatException &e) {
            throw FormatException(where + QLatin1Char('.') + e.field(), e.message());
        }
    }
    return result;
}

template <class T>
std::optional<T> record(const QJsonObject &o, const char *key)
{
    const QJsonValue value = o.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isObject())
        throw FormatException(QLatin1String(key));
    try {
        return T::fromJson(value.toObject());
    } catch (const FormatException &e) {
        throw FormatException(QLatin1String(key) + QLatin1Char('.') + e.field(), e.message());
    }
}

template <class T>
std::optional<QList<T>> recordList(const QJsonObject &o, const char *key)
{
    const QJsonValue value = o.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isArray())
        throw FormatException(QLatin1String(key));
    return decodeList<T>(value.toArray(), QLatin1String(key));
}

// --- writing -----------------------------------------------------------------

inline QJsonValue write(const std::optional<qint64> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
inline QJsonValue write(const std::optional<double> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
inline QJsonValue write(const std::optional<QString> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
inline QJsonValue write(const std::optional<bool> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
inline QJsonValue write(const std::optional<QStringList> &v)
{
    return v ? QJsonValue(QJsonArray::fromStringList(*v)) : QJsonValue(QJsonValue::Null);
}
inline QJsonValue write(const std::optional<QJsonObject> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

template <class T>
QJsonArray encodeList(const QList<T> &records)
{
    QJsonArray array;
    for (const T &r : records)
        array.append(r.toJson());
    return array;
}

template <class T>
QJsonValue write(const std::optional<T> &v)
{
    return v ? QJsonValue(v->toJson()) : QJsonValue(QJsonValue::Null);
}

template <class T>
QJsonValue write(const std::optional<QList<T>> &v)
{
    return v ? QJsonValue(encodeList(*v)) : QJsonValue(QJsonValue::Null);
}

} // namespace jsonfields
