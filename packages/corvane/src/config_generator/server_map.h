// Typed reads from the server map: the string-keyed map that describes one node.
//
// An absent key and a null value count alike (std::nullopt). A value of another
// kind than the one asked for throws InvalidValueTypeError naming the key.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace corvane::servermap {

// `path` names the key in messages, e.g. "tls_settings.alpn".
std::optional<QString> text(const QVariantMap &map, const QString &key, const QString &path = {});
// Integers of any width, or a double with an integral value (1.0 -> 1).
std::optional<qint64> integer(const QVariantMap &map, const QString &key, const QString &path = {});
std::optional<QVariantMap> map(const QVariantMap &map, const QString &key, const QString &path = {});
std::optional<QStringList> textList(const QVariantMap &map, const QString &key, const QString &path = {});

// First of `keys` that is present wins.
std::optional<QString> firstText(const QVariantMap &map, const QStringList &keys, const QString &prefix);
std::optional<qint64> firstInteger(const QVariantMap &map, const QStringList &keys, const QString &prefix);

// True only for the boolean true.
bool isTrue(const QVariant &value);
// The node's TLS switch: the text "1", the integer 1 (1.0 too) or true.
bool isTlsOn(const QVariant &value);

} // namespace corvane::servermap
