// Reads an environment file made of KEY=VALUE lines, once, at start-up.
//
// Syntax: one assignment per line; blank lines and lines that start with '#'
// are skipped; an optional "export " before the key is ignored; blanks around
// the key and the value are trimmed; a value wrapped in matching single or
// double quotes loses the quotes (and keeps any '#' inside them); an unquoted
// value ends at a " #" comment. A line without '=' or with an empty key is
// skipped. A later line wins over an earlier one with the same key.
#pragma once

#include <QHash>
#include <QString>

#include <stdexcept>

namespace palvenor::env {

class EnvFileError : public std::runtime_error
{
public:
    enum class Kind { FileNotFound, EmptyFile };

    EnvFileError(Kind kind, const QString &path);
    Kind kind() const noexcept { return m_kind; }
    QString path() const { return m_path; }

private:
    Kind m_kind;
    QString m_path;
};

class DotEnv
{
public:
    // The process-wide reader that start-up loads and everyone else reads.
    static DotEnv &instance();

    // Reads the file (a path or a Qt resource path such as ":/assets/x").
    // Throws EnvFileError for a missing file and for one that holds nothing
    // but blanks. On failure the earlier values stay as they were.
    void load(const QString &path);

    // Parses the text of an environment file; no file and no emptiness check.
    static QHash<QString, QString> parse(const QString &text);

    bool isLoaded() const { return m_loaded; }
    // The value of a key, or `fallback` (the empty text unless given).
    QString get(const QString &key, const QString &fallback = {}) const;
    bool contains(const QString &key) const { return m_values.contains(key); }
    const QHash<QString, QString> &values() const { return m_values; }

    // Replaces every value (used by tests and by start-up code that already
    // holds the values).
    void setValues(QHash<QString, QString> values);
    void clear();

private:
    QHash<QString, QString> m_values;
    bool m_loaded = false;
};

} // namespace palvenor::env
