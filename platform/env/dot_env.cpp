/*
 * Loads KEY=VALUE text into a hash that callers query by key. load() reads and checks the file,
 * then hands its text to parse(), which splits it into lines and passes each value through
 * unquote(). setValues() fills the same hash without a file, and both ways mark the reader as
 * loaded.
 */
#include "env/dot_env.h"

#include <QFile>
#include <QStringList>

namespace palvenor::env {

namespace {

std::string describe(EnvFileError::Kind kind, const QString &path)
{
    switch (kind) {
    case EnvFileError::Kind::FileNotFound:
        return "Environment file not found: " + path.toStdString();
    case EnvFileError::Kind::EmptyFile:
        return "Environment file is empty: " + path.toStdString();
    }
    return "Environment file error: " + path.toStdString();
}

QString unquote(QString value)
{
    // The length check keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    // An unquoted value ends at a comment introduced by blank + '#'.
    for (qsizetype i = 1; i < value.size(); ++i) {
        // For "x # note" this cuts at index 2 and trims to "x"; "x#y" has no blank before '#' and
        // stays whole.
        if (value.at(i) == u'#' && value.at(i - 1).isSpace())
            return value.left(i).trimmed();
    }
    return value;
}

} // namespace

EnvFileError::EnvFileError(Kind kind, const QString &path)
    : std::runtime_error(describe(kind, path)), m_kind(kind), m_path(path)
{
}

DotEnv &DotEnv::instance()
{
    static DotEnv env;
    return env;
}

QHash<QString, QString> DotEnv::parse(const QString &text)
{
    QHash<QString, QString> values;
    const QStringList lines = text.split(u'\n');
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(QLatin1String("export ")))
            line = line.mid(7).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        // Covers both a missing '=' (-1) and a line that starts with it (0).
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        if (key.isEmpty())
            continue;
        values.insert(key, unquote(line.mid(eq + 1).trimmed()));
    }
    return values;
}

void DotEnv::load(const QString &path)
{
    QFile file(path);
    // A file that exists but cannot be opened is reported as FileNotFound too.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        throw EnvFileError(EnvFileError::Kind::FileNotFound, path);
    const QString text = QString::fromUtf8(file.readAll());
    if (text.trimmed().isEmpty())
        throw EnvFileError(EnvFileError::Kind::EmptyFile, path);
    // Assigned only after both checks have passed, and replaces the earlier values rather than
    // merging with them.
    m_values = parse(text);
    m_loaded = true;
}

QString DotEnv::get(const QString &key, const QString &fallback) const
{
    return m_values.value(key, fallback);
}

void DotEnv::setValues(QHash<QString, QString> values)
{
    m_values = std::move(values);
    m_loaded = true;
}

void DotEnv::clear()
{
    m_values.clear();
    m_loaded = false;
}

} // namespace palvenor::env
