/*
 * Covers the jsonfields readers that pull typed values out of a QJsonObject, the JsonTextWriter
 * that emits JSON, and the path of a decoding failure to the screen. Table-driven reader tests
 * wrap one value as the field v with holder() and look at what comes back: a value, nothing, or a
 * FormatException naming the field. Writer output is judged by parsing it with Qt again, so its
 * spacing and choice of escapes are free to change. The message test feeds a FormatException
 * through both error mappers to show that it ends as a plain failed operation.
 */
#include "core/errors/error_message_mapper.h"
#include "core/errors/format_exception.h"
#include "core/errors/localized_error_mapper.h"
#include "core/utils/json_fields.h"
#include "core/utils/json_text_writer.h"
#include "l10n/app_localizations.h"

#include "test_support.h"

#include <limits>

namespace jf = jsonfields;

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// The field "v" of {"v": <valueText>}, or absent when valueText is empty.
QJsonObject holder(const QByteArray &valueText)
{
    // An empty text yields an object without the key, so absent and null can be tested apart.
    // Other text is parsed by obj(), which aborts on a malformed value.
    return valueText.isEmpty() ? QJsonObject() : obj("{\"v\": " + valueText + "}");
}

} // namespace

class JsonFieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void integer_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << QByteArray("3") << true << qint64(3);
        QTest::newRow("real truncated") << QByteArray("3.7") << true << qint64(3);
        QTest::newRow("negative real toward zero") << QByteArray("-3.7") << true << qint64(-3);
        QTest::newRow("written as real") << QByteArray("3.0") << true << qint64(3);
        QTest::newRow("exponent") << QByteArray("2.5e2") << true << qint64(250);
        // 2^53 + 1 has no exact double; a reader going through double would return
        // 9007199254740992.
        QTest::newRow("beyond 2^53 stays exact") << QByteArray("9007199254740993") << true << qint64(9007199254740993);
        QTest::newRow("largest") << QByteArray("9223372036854775807") << true << kMax;
        QTest::newRow("smallest") << QByteArray("-9223372036854775808") << true << kMin;
        // One above kMax. Converting such a double to qint64 directly is undefined in C++, so the
        // reader has to clamp first.
        QTest::newRow("2^63 saturates") << QByteArray("9223372036854775808") << true << kMax;
        QTest::newRow("2^64 saturates") << QByteArray("18446744073709551616") << true << kMax;
        QTest::newRow("1e300 saturates") << QByteArray("1e300") << true << kMax;
        QTest::newRow("-1e300 saturates") << QByteArray("-1e300") << true << kMin;
        QTest::newRow("tiny real") << QByteArray("-1e-300") << true << qint64(0);
        // Null and absent give no value; the 0 in the last column is not looked at in these rows.
        QTest::newRow("null") << QByteArray("null") << false << qint64(0);
        QTest::newRow("absent") << QByteArray() << false << qint64(0);
    }
    void integer()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, present);
        QFETCH(qint64, expected);
        const std::optional<qint64> read = jf::integer(holder(value), "v");
        QCOMPARE(read.has_value(), present);
        if (present)
            QCOMPARE(*read, expected);
    }

    void programmaticNumbers()
    {
        // Infinity still has a direction, so the integer reader takes it as the nearest limit,
        // while NaN has none and counts as absent. The real reader treats both as absent.
        QCOMPARE(*jf::toInteger(QJsonValue(qInf()), QStringLiteral("v")), kMax);
        QCOMPARE(*jf::toInteger(QJsonValue(-qInf()), QStringLiteral("v")), kMin);
        // Values JSON text cannot hold; Qt writes them as null.
        QVERIFY(!jf::toInteger(QJsonValue(qQNaN()), QStringLiteral("v")));
        QVERIFY(!jf::toReal(QJsonValue(qQNaN()), QStringLiteral("v")));
        QVERIFY(!jf::toReal(QJsonValue(qInf()), QStringLiteral("v")));
        QCOMPARE(jf::textForm(QJsonValue(qQNaN())), QStringLiteral("nan"));
        // A plain qint64 cannot say absent, so NaN becomes 0 here; toInteger() has to notice NaN
        // itself to return nothing.
        QCOMPARE(jf::truncateToInt64(qQNaN()), qint64(0));
    }

    // Each reader against each JSON kind: which kinds it takes.
    void kinds_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("accepted");
        // Crossing these five values with the six readers gives 30 rows, of which six are
        // accepted, one per reader. A null row per reader is added too, and null passes because it
        // means absent.
        const QList<QPair<const char *, QByteArray>> values{
            {"text", "\"3\""}, {"number", "3.5"}, {"flag", "true"}, {"list", "[\"a\"]"}, {"object", "{\"a\": 1}"},
        };
        const QList<QPair<const char *, const char *>> readers{
            {"integer", "number"}, {"real", "number"},   {"text", "text"},
            {"flag", "flag"},      {"textList", "list"}, {"map", "object"},
        };
        for (const auto &[reader, kind] : readers) {
            for (const auto &[valueKind, text] : values) {
                QTest::addRow("%s <- %s", reader, valueKind)
                    << QString::fromLatin1(reader) << text << (qstrcmp(kind, valueKind) == 0);
            }
            QTest::addRow("%s <- null", reader) << QString::fromLatin1(reader) << QByteArray("null") << true;
        }
        QTest::newRow("textList <- list with a number") << "textList" << QByteArray("[\"a\", 1]") << false;
        // A null inside a list is not an absent list: elements must be text.
        QTest::newRow("textList <- list with null") << "textList" << QByteArray("[null]") << false;
        QTest::newRow("textList <- empty list") << "textList" << QByteArray("[]") << true;
        QTest::newRow("text <- empty text") << "text" << QByteArray("\"\"") << true;
    }
    void kinds()
    {
        QFETCH(QString, reader);
        QFETCH(QByteArray, value);
        QFETCH(bool, accepted);
        const QJsonObject o = holder(value);
        // QFAIL inside the lambda leaves the lambda and not the test function, though the failure
        // is still recorded. A new reader name in the table needs a branch here.
        const auto read = [&] {
            if (reader == u"integer")
                jf::integer(o, "v");
            else if (reader == u"real")
                jf::real(o, "v");
            else if (reader == u"text")
                jf::text(o, "v");
            else if (reader == u"flag")
                jf::flag(o, "v");
            else if (reader == u"textList")
                jf::textList(o, "v");
            else if (reader == u"map")
                jf::map(o, "v");
            else
                QFAIL("unknown reader");
        };
        if (accepted) {
            read();
        } else {
            try {
                read();
                QFAIL("no FormatException");
            } catch (const FormatException &e) {
                // Tested as a prefix, which leaves room for a path that goes on after the key,
                // such as the index of a bad list element.
                QVERIFY2(e.field().startsWith(u"v"), qPrintable(e.field()));
            }
        }
    }

    void nestedFailureNamesThePath()
    {
        // Supplies the static fromJson() through which recordList() and record() decode an
        // element. It returns an empty record since the test is about the exception.
        struct Inner
        {
            static Inner fromJson(const QJsonObject &o)
            {
                jf::text(o, "name");
                return {};
            }
        };
        const QJsonObject o = obj(R"({"items": [{"name": "a"}, {"name": 5}]})");
        try {
            jf::recordList<Inner>(o, "items");
            QFAIL("no FormatException");
        } catch (const FormatException &e) {
            // The inner reader reports name, and the list adds its key and the zero-based index:
            // the second element is items[1].
            QCOMPARE(e.field(), QStringLiteral("items[1].name"));
        }
        // Wrong shapes at the outer level fail as well: a number as element, a list in place of
        // the record. Null instead yields no record.
        QVERIFY_THROWS_EXCEPTION(FormatException, jf::recordList<Inner>(obj(R"({"items": [1]})"), "items"));
        QVERIFY_THROWS_EXCEPTION(FormatException, jf::record<Inner>(obj(R"({"items": []})"), "items"));
        QVERIFY(!jf::record<Inner>(obj(R"({"items": null})"), "items"));
    }

    // The message of a decoding failure reaches the screens through the two
    // error mappers. It must not hold any word they look for, or a broken
    // reply would show up as, say, an expired sign-in or a network fault.
    void messageHoldsNoTriggerWord()
    {
        // The key holds the word expire, so a message that quoted its field would be caught below.
        const FormatException e(QStringLiteral("expired_at"));
        const QString message = e.message().toLower();
        QVERIFY(!message.isEmpty());
        // Kept by hand, apart from the mappers: a word that a mapper starts to look for is covered
        // here once it is added to this array as well, in lower case.
        const char *const words[] = {
            "network",
            "connection",
            "server",
            "expire",
            "timeout",
            "timed out",
            "code",
            "email",
            "password",
            "user",
            "token",
            "login",
            "register",
            "order",
            "plan",
            "ticket",
            "subscription",
            "coupon",
            "invite",
            "balance",
            "payment",
            "traffic",
            "device",
            "captcha",
            "verify",
            "not found",
            "exist",
            "credentials",
            "authentication failed",
            "auth failed",
            "incorrect",
            "wrong",
            "invalid",
            "taken",
            "in use",
            "account",
            "too many",
            "rate limit",
            "frequent",
            "internet",
            "internal",
            "unauthorized",
            "permission",
            "forbidden",
        };
        for (const char *word : words)
            QVERIFY2(!message.contains(QLatin1String(word)), word);
        // The key stays out of the message (keys like "expired_at" hold trigger words).
        QVERIFY(!e.message().contains(e.field()));
        // The class name goes in front, and this longer text is fed to the mapper below too, so
        // the prefix must not trigger a match either.
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("FormatException: ") + e.message());

        // And the two mappers indeed see nothing but a failed operation.
        QCOMPARE(ErrorMessageMapper::map(e.message()), QStringLiteral("errorOperationFailed"));
        QCOMPARE(ErrorMessageMapper::map(QString::fromUtf8(e.what())), QStringLiteral("errorOperationFailed"));
        const AppLocalizationsEn en;
        const AppLocalizationsRu ru;
        const AppLocalizationsZhTw zh;
        for (const AppLocalizations *l10n :
             {static_cast<const AppLocalizations *>(&en), static_cast<const AppLocalizations *>(&ru),
              static_cast<const AppLocalizations *>(&zh)}) {
            // Compares with the translation of errorOperationFailed in the same language, so the
            // test holds no translated text.
            QCOMPARE(LocalizedErrorMapper::getLocalizedError(*l10n, e.message()),
                     LocalizedErrorMapper::getLocalizedError(*l10n, QStringLiteral("errorOperationFailed")));
        }
    }

    void writeAbsentAsNull()
    {
        QVERIFY(jf::toValue(std::optional<qint64>()).isNull());
        QVERIFY(jf::toValue(std::optional<QString>()).isNull());
        QVERIFY(jf::toValue(std::optional<QStringList>()).isNull());
        // kMin is an ordinary value to the writer; absence is told by the optional alone.
        QCOMPARE(jf::toValue(std::optional<qint64>(kMin)).toInteger(), kMin);
        QCOMPARE(jf::toValue(std::optional<QStringList>(QStringList{"a", "b"})).toArray(), QJsonArray({"a", "b"}));
    }

    void textWriterStrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("plain");
        QTest::newRow("quote and backslash") << QStringLiteral("a\"b\\c");
        // Control characters below 0x20 may not stand raw in a JSON string; 0x01 and 0x1f have no
        // short escape and need the four-digit hex form.
        QTest::newRow("controls") << QString::fromUtf8("\n\r\t\b\f\x01\x1f");
        // Joined from a QChar because a C string ends at its first NUL.
        QTest::newRow("nul") << QString(QChar(0)) + QStringLiteral("x");
        QTest::newRow("slash") << QStringLiteral("</script>");
        QTest::newRow("cyrillic and cjk") << QStringLiteral("Привет 你好");
        // The emoji lie above U+FFFF, so each code point takes a surrogate pair in QString, which
        // the writer must keep together.
        QTest::newRow("emoji") << QStringLiteral("🇯🇵 🚀");
        QTest::newRow("empty") << QString();
    }
    void textWriterStrings()
    {
        QFETCH(QString, text);
        JsonTextWriter w;
        // The string goes inside an array so that the parsed document has a container at its root,
        // as the isArray() check expects.
        w.beginArray();
        w.value(text);
        w.endArray();
        const QJsonDocument doc = QJsonDocument::fromJson(w.text());
        QVERIFY2(doc.isArray(), w.text().constData());
        QCOMPARE(doc.array().at(0).toString(), text);
    }

    void textWriterNumbers()
    {
        JsonTextWriter w;
        w.beginObject();
        w.key("max");
        w.value(kMax);
        w.key("min");
        w.value(kMin);
        w.key("tenth");
        w.value(0.1);
        w.key("huge");
        w.value(1e300);
        w.key("nan");
        // JSON has no NaN or infinity, so both must come out as null and leave the text parseable.
        w.value(qQNaN());
        w.key("inf");
        w.value(-qInf());
        w.key("flag");
        w.value(false);
        w.key("nested");
        // The nested 9223372036854775807 would be rounded to 2^63 if the writer passed inner
        // numbers through double.
        w.value(obj(R"({"a": [1, 2.5, null, true, "x", {"b": 9223372036854775807}]})"));
        w.endObject();
        const QJsonObject back = QJsonDocument::fromJson(w.text()).object();
        QCOMPARE(back.value(QLatin1String("max")).toInteger(), kMax);
        QCOMPARE(back.value(QLatin1String("min")).toInteger(), kMin);
        QCOMPARE(back.value(QLatin1String("tenth")).toDouble(), 0.1);
        QCOMPARE(back.value(QLatin1String("huge")).toDouble(), 1e300);
        QVERIFY(back.value(QLatin1String("nan")).isNull());
        QVERIFY(back.value(QLatin1String("inf")).isNull());
        QCOMPARE(back.value(QLatin1String("flag")), QJsonValue(false));
        QCOMPARE(back.value(QLatin1String("nested")).toObject(),
                 obj(R"({"a": [1, 2.5, null, true, "x", {"b": 9223372036854775807}]})"));
    }

    void textForm_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        // Text loses its quotes, while a list keeps them and is written compactly, so the blank
        // after the comma vanishes.
        QTest::newRow("text") << QByteArray("\"x\"") << "x";
        QTest::newRow("integer") << QByteArray("-1") << "-1";
        QTest::newRow("real") << QByteArray("1.5") << "1.5";
        QTest::newRow("big integer") << QByteArray("9007199254740993") << "9007199254740993";
        QTest::newRow("flag") << QByteArray("false") << "false";
        QTest::newRow("null") << QByteArray("null") << "null";
        QTest::newRow("list") << QByteArray("[1, \"a\"]") << "[1,\"a\"]";
    }
    void textForm()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(jf::textForm(holder(value).value(QLatin1String("v"))), expected);
    }
};

PALVENOR_TEST_MAIN(JsonFieldsTest)
#include "tst_json_fields.moc"
