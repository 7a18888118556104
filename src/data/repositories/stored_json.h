// One record stored as compact JSON text in the preference store.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace storedjson {

inline QString text(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The stored record, or absent when it is missing or does not decode.
template <class T>
std::optional<T> decode(const std::optional<QString> &stored)
{
    if (!stored)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(stored->toUtf8());
    if (!doc.isObject())
        return std::nullopt;
    try {
        return T::fromJson(doc.object());
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace storedjson
