/*
 * Reads single values out of a string-keyed QVariant map and checks their kind on the way. The
 * named readers look a key up, return std::nullopt when isAbsent says there is nothing there, and
 * otherwise either return the converted value or leave through fail, which throws. The first...
 * readers run the single-key readers over a list of alternative spellings. The two flag tests at
 * the end take a bare value instead and answer false for whatever they do not recognise, without
 * throwing. No state is kept between calls.
 */
#include "config_generator/server_map.h"

#include "config_generator/config_errors.h"

#include <cmath>
#include <limits>

namespace corvane::servermap {

namespace {

// QVariantMap::value gives an invalid QVariant for a missing key, so this one test covers both a
// missing key and a stored null.
bool isAbsent(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// Supplies the "actual" half of the error message. Only the kind is named, so the offending value
// itself, which may be a password, stays out of the message.
std::string kindName(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return "a flag";
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return "a number";
    case QMetaType::QString:
        return "text";
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return "a list";
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return "a map";
    default:
        // typeName() is null for an invalid variant, for example a null item inside a list, and
        // building a std::string from a null pointer is undefined, hence the fallback text.
        return value.typeName() ? value.typeName() : "an unknown value";
    }
}

// Being noreturn lets the readers call this as their last statement without a return after it, as
// map() does.
[[noreturn]] void fail(const QString &path, const char *expected, const QVariant &actual)
{
    throw InvalidValueTypeError(path.toStdString(), expected, kindName(actual));
}

QString where(const QString &key, const QString &path)
{
    return path.isEmpty() ? key : path;
}

// Largest magnitude at which every double is still an exact integer.
constexpr double kMaxExactDouble = 9007199254740992.0; // 2^53

// Gives std::nullopt for anything that is not exactly a qint64, which integer() turns into an
// error and isTlsOn() into false. Flags and numeric text such as "443" fall to the default branch,
// so they do not count as integers.
std::optional<qint64> asInteger(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::UInt:
        return qint64(value.toUInt());
    case QMetaType::ULongLong: {
        const qulonglong v = value.toULongLong();
        // Values above 9223372036854775807 would turn negative in the cast below.
        if (v > qulonglong(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(v);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // 443.0 passes and 443.5 fails, because truncation changes it. The magnitude limit also
        // keeps the cast below in range; casting a double that does not fit is undefined.
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > kMaxExactDouble)
            return std::nullopt;
        return qint64(d);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QString> text(const QVariantMap &map, const QString &key, const QString &path)
{
    const QVariant value = map.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (value.typeId() != QMetaType::QString)
        fail(where(key, path), "text", value);
    return value.toString();
}

std::optional<qint64> integer(const QVariantMap &map, const QString &key, const QString &path)
{
    const QVariant value = map.value(key);
    if (isAbsent(value))
        return std::nullopt;
    const auto result = asInteger(value);
    if (!result)
        fail(where(key, path), "an integer", value);
    return result;
}

std::optional<QVariantMap> map(const QVariantMap &source, const QString &key, const QString &path)
{
    const QVariant value = source.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (value.typeId() == QMetaType::QVariantMap)
        return value.toMap();
    // A hash is copied entry by entry so that callers deal with one map type, with keys in sorted
    // order. Nested hashes stay as they are until they are read through this function themselves.
    if (value.typeId() == QMetaType::QVariantHash) {
        const QVariantHash hash = value.toHash();
        QVariantMap result;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            result.insert(it.key(), it.value());
        return result;
    }
    fail(where(key, path), "a map", value);
}

std::optional<QStringList> textList(const QVariantMap &map, const QString &key, const QString &path)
{
    const QVariant value = map.value(key);
    if (isAbsent(value))
        return std::nullopt;
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    if (value.typeId() != QMetaType::QVariantList)
        fail(where(key, path), "a list of texts", value);
    // An empty list comes back as a present, empty result, which is different from std::nullopt.
    // One item that is not text rejects the whole list.
    QStringList result;
    for (const QVariant &item : value.toList()) {
        if (item.typeId() != QMetaType::QString)
            fail(where(key, path), "a list of texts", item);
        result.append(item.toString());
    }
    return result;
}

std::optional<QString> firstText(const QVariantMap &map, const QStringList &keys, const QString &prefix)
{
    for (const QString &key : keys) {
        // A present but empty text still wins and stops the search. A value of the wrong kind
        // under an earlier key throws, even if a later key holds a good one.
        if (auto value = text(map, key, prefix + key))
            return value;
    }
    return std::nullopt;
}

std::optional<qint64> firstInteger(const QVariantMap &map, const QStringList &keys, const QString &prefix)
{
    for (const QString &key : keys) {
        if (auto value = integer(map, key, prefix + key))
            return value;
    }
    return std::nullopt;
}

bool isTrue(const QVariant &value)
{
    return value.typeId() == QMetaType::Bool && value.toBool();
}

// The text comparison is exact, so "true" and "01" mean off, as do the integer 2 and an absent
// value.
bool isTlsOn(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::QString)
        return value.toString() == QLatin1String("1");
    const auto number = asInteger(value);
    return number && *number == 1;
}

} // namespace corvane::servermap
