// A compact JSON text writer (UTF-8) for encoding records straight to text,
// without building a QJsonObject first. Used where big lists are stored, such
// as the cached server list. Members come out in the order they are written.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

class JsonTextWriter
{
public:
    explicit JsonTextWriter(qsizetype reserve = 0) { m_out.reserve(reserve); }

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // A member name; the next value belongs to it.
    void key(const char *latin1Key);

    void null();
    void value(qint64 number);
    void value(double number); // non-finite numbers as null, like Qt's writer
    void value(bool flag);
    void value(const QString &text);
    void value(const QStringList &texts);
    void value(const QJsonValue &json);
    void value(const QJsonObject &json);
    void value(const QJsonArray &json);

    const QByteArray &text() const { return m_out; }
    QByteArray take() { return std::move(m_out); }

private:
    void separate();
    void string(const QString &text);

    QByteArray m_out;
    bool m_needComma = false;
};
