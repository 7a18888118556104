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
#include "core/utils/json_text_writer.h"

#include <QAnyStringView>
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

// `field` names the value in the exception when it has the wrong kind (it is
// turned into a text only then).
std::optional<qint64> toInteger(const QJsonValue &value, QAnyStringView field);
std::optional<double> toReal(const QJsonValue &value, QAnyStringView field);
std::optional<QString> toText(const QJsonValue &value, QAnyStringView field);
std::optional<bool> toFlag(const QJsonValue &value, QAnyStringView field);
std::optional<QStringList> toTextList(const QJsonValue &value, QAnyStringView field);
std::optional<QJsonObject> toMap(const QJsonValue &value, QAnyStringView field);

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
QList<T> decodeList(const QJsonArray &array, QAnyStringView field = {})
{
    QList<T> result;
    result.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        const auto where = [&] { return field.toString() + QLatin1Char('[') + QString::number(i) + QLatin1Char(']'); };
        if (!element.isObject())
            throw FormatException(where());
        try {
            result.append(T::fromJson(element.toObject()));
        } catch (const FormatException &e) {
            throw FormatException(where() + QLatin1Char('.') + e.field(), e.message());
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
//
// A record lists its fields once, in table order, in a member template
//     template <class Visitor> void visitFields(Visitor &&visit) const;
// calling visit(key, field) for each; the two encoders below (to a QJsonObject
// and straight to JSON text) are built on it. Absent fields are written as null.

inline QJsonValue toValue(qint64 v)
{
    return QJsonValue(v);
}
inline QJsonValue toValue(double v)
{
    return QJsonValue(v);
}
inline QJsonValue toValue(bool v)
{
    return QJsonValue(v);
}
inline QJsonValue toValue(const QString &v)
{
    return QJsonValue(v);
}
inline QJsonValue toValue(const QStringList &v)
{
    return QJsonValue(QJsonArray::fromStringList(v));
}
inline QJsonValue toValue(const QJsonObject &v)
{
    return QJsonValue(v);
}

template <class R>
QJsonObject toObject(const R &record);

template <class R>
QJsonValue toValue(const R &record)
{
    return QJsonValue(toObject(record));
}

template <class R>
QJsonValue toValue(const QList<R> &records)
{
    QJsonArray array;
    for (const R &r : records)
        array.append(toObject(r));
    return QJsonValue(array);
}

template <class T>
QJsonValue toValue(const std::optional<T> &v)
{
    return v ? toValue(*v) : QJsonValue(QJsonValue::Null);
}

struct ObjectBuilder
{
    QJsonObject &object;
    template <class T>
    void operator()(const char *key, const T &value) const
    {
        object.insert(QLatin1String(key), toValue(value));
    }
};

template <class R>
QJsonObject toObject(const R &record)
{
    QJsonObject object;
    record.visitFields(ObjectBuilder{object});
    return object;
}

template <class R>
QJsonArray encodeList(const QList<R> &records)
{
    QJsonArray array;
    for (const R &r : records)
        array.append(toObject(r));
    return array;
}

// Straight to compact JSON text (members in table order).

inline void writeText(JsonTextWriter &w, qint64 v)
{
    w.value(v);
}
inline void writeText(JsonTextWriter &w, double v)
{
    w.value(v);
}
inline void writeText(JsonTextWriter &w, bool v)
{
    w.value(v);
}
inline void writeText(JsonTextWriter &w, const QString &v)
{
    w.value(v);
}
inline void writeText(JsonTextWriter &w, const QStringList &v)
{
    w.value(v);
}
inline void writeText(JsonTextWriter &w, const QJsonObject &v)
{
    w.value(v);
}

template <class R>
void writeText(JsonTextWriter &w, const R &record);

template <class R>
void writeText(JsonTextWriter &w, const QList<R> &records)
{
    w.beginArray();
    for (const R &r : records)
        writeText(w, r);
    w.endArray();
}

template <class T>
void writeText(JsonTextWriter &w, const std::optional<T> &v)
{
    if (v)
        writeText(w, *v);
    else
        w.null();
}

struct TextBuilder
{
    JsonTextWriter &writer;
    template <class T>
    void operator()(const char *key, const T &value) const
    {
        writer.key(key);
        writeText(writer, value);
    }
};

template <class R>
void writeText(JsonTextWriter &w, const R &record)
{
    w.beginObject();
    record.visitFields(TextBuilder{w});
    w.endObject();
}

template <class R>
QByteArray toJsonText(const R &record)
{
    JsonTextWriter w;
    writeText(w, record);
    return w.take();
}

template <class R>
QByteArray listToJsonText(const QList<R> &records, qsizetype bytesPerRecordHint = 256)
{
    JsonTextWriter w(records.size() * bytesPerRecordHint);
    writeText(w, records);
    return w.take();
}

} // namespace jsonfields
