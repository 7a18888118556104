// Conversions from state fields to the values the QML faces of the holders
// expose: records as their JSON maps, lists of records as lists of maps, an
// absent value as null.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace face {

template <typename Record>
QVariant recordValue(const Record &record)
{
    return record.toJson().toVariantMap();
}

template <typename Record>
QVariantList recordList(const QList<Record> &records)
{
    QVariantList list;
    list.reserve(records.size());
    for (const Record &record : records)
        list.append(recordValue(record));
    return list;
}

template <typename Record>
QVariant optionalRecord(const std::optional<Record> &record)
{
    return record ? recordValue(*record) : QVariant();
}

template <typename T>
QVariant optionalValue(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

} // namespace face
