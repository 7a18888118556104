// What the doubles share in reading the states a test gives them: a state
// named by its struct, and fields as panel maps and plain values.
#pragma once

#include "type_name.h"

#include <QJsonObject>
#include <QList>
#include <QVariant>

#include <optional>
#include <utility>
#include <variant>

namespace doubles {

// The alternative of `Family` whose struct is named `name`, default-made.
template <typename Family>
std::optional<Family> stateNamed(const QString &name)
{
    std::optional<Family> found;
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        ((type_name::className<std::variant_alternative_t<I, Family>>() == name
              ? (void)(found = Family(std::in_place_index<I>))
              : (void)0),
         ...);
    }
    (std::make_index_sequence<std::variant_size_v<Family>>{});
    if (!found)
        qWarning("holder double: no state named %s", qPrintable(name));
    return found;
}

inline bool isNull(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

inline QJsonObject objectOf(const QVariant &value)
{
    return QJsonObject::fromVariantMap(value.toMap());
}

// A list of panel maps as records.
template <typename Record>
QList<Record> recordsOf(const QVariant &value)
{
    QList<Record> records;
    for (const QVariant &item : value.toList())
        records.append(Record::fromJson(objectOf(item)));
    return records;
}

} // namespace doubles
