// Small helpers shared by the record tests.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <cstdlib>
#include <ctime>

// Pins local time to a zone nine hours east of UTC without summer time, so
// that local dates differ visibly from UTC dates. Call before anything else.
inline void pinTimeZone()
{
    qputenv("TZ", "JST-9");
    tzset();
}

inline QJsonObject obj(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        qFatal("bad fixture: %s", text.constData());
    return doc.object();
}

inline QJsonArray arr(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        qFatal("bad fixture: %s", text.constData());
    return doc.array();
}

// Encoder output through JSON text and back, as the stored caches do it.
inline QJsonObject throughText(const QJsonObject &json)
{
    return QJsonDocument::fromJson(QJsonDocument(json).toJson(QJsonDocument::Compact)).object();
}

#define PALVENOR_TEST_MAIN(TestClass)                                                                                  \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        pinTimeZone();                                                                                                 \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
