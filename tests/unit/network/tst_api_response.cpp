/*
 * Checks how a JSON object is read into an ApiResponse and how an error is turned into its
 * message. The rule tables run through Qt Test's pairing: each _data slot fills the rows that the
 * slot of the same name fetches one by one. Error messages are checked on two paths, from a plain
 * text with type prefixes and from an exception_ptr, and the two treat prefixes differently. The
 * slots share no state, so they can run alone or in any order.
 */
#include "core/errors/app_exception.h"
#include "core/errors/format_exception.h"
#include "core/network/api_response.h"

#include <QJsonDocument>
#include <QTest>

class ApiResponseTest : public QObject
{
    Q_OBJECT

    static QJsonObject obj(const char *json) { return QJsonDocument::fromJson(json).object(); }

private slots:
    // Success means the code is absent, null, 0 or 200; the other codes tried, negative ones
    // included, mean failure.
    void envelopeRule_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("success");
        QTest::newRow("no code") << R"({"data":1})" << true;
        QTest::newRow("0") << R"({"code":0})" << true;
        QTest::newRow("200") << R"({"code":200})" << true;
        QTest::newRow("200.0") << R"({"code":200.0})" << true;
        QTest::newRow("null code") << R"({"code":null})" << true;
        QTest::newRow("1") << R"({"code":1})" << false;
        QTest::newRow("401") << R"({"code":401})" << false;
        QTest::newRow("-1") << R"({"code":-1})" << false;
    }

    void envelopeRule()
    {
        QFETCH(QString, json);
        QFETCH(bool, success);
        QCOMPARE(ApiResponse<>::fromJson(obj(json.toUtf8())).isSuccess(), success);
    }

    void wrongKindsFail()
    {
        // A code of the wrong kind is not coerced: the string "0" throws instead of counting as
        // the success code 0.
        QVERIFY_THROWS_EXCEPTION(FormatException, ApiResponse<>::fromJson(obj(R"({"code":"0"})")));
        QVERIFY_THROWS_EXCEPTION(FormatException, ApiResponse<>::fromJson(obj(R"({"message":1})")));
    }

    void dataAndConverter()
    {
        int calls = 0;
        // Doubling makes converted data tell itself apart from raw data: 21 has to come out as 42.
        // The lambda holds calls by reference, so the count covers both conversions below.
        const std::function<int(const QJsonValue &)> convert = [&calls](const QJsonValue &v) {
            ++calls;
            return v.toInt() * 2;
        };
        // Without a data key the converter must not run, while the message is still read.
        const auto without = ApiResponse<int>::fromJson(obj(R"({"code":0,"message":"m"})"), convert);
        QCOMPARE(without.data, std::nullopt);
        QCOMPARE(without.message, std::optional<QString>("m"));
        QCOMPARE(calls, 0);
        QCOMPARE(ApiResponse<int>::fromJson(obj(R"({"data":21})"), convert).data, std::optional<int>(42));
        QCOMPARE(calls, 1);
        // With no converter given, data keeps the JSON value itself, here an array of two.
        QCOMPARE(ApiResponse<>::fromJson(obj(R"({"data":[1,2]})")).data->toArray().size(), 2);
    }

    void extractErrorMessage_data()
    {
        QTest::addColumn<QString>("text"); // the error's text form
        QTest::addColumn<QString>("message");
        QTest::newRow("data source failure") << "Exception: errorOrderNotFound"
                                             << "errorOrderNotFound";
        QTest::newRow("empty data source failure") << "Exception: "
                                                   << "errorOperationFailed";
        QTest::newRow("format failure") << "FormatException: Unexpected value kind"
                                        << "Unexpected value kind";
        // Prefixes are stripped one after the other: "Exception: " goes first, then "TypeError: ",
        // which leaves "bad".
        QTest::newRow("both prefixes") << "Exception: TypeError: bad"
                                       << "bad";
        QTest::newRow("state error") << "StateError: closed"
                                     << "closed";
        // Stripping leaves nothing to show here, so the general failure key takes its place.
        QTest::newRow("prefix alone") << "TypeError: "
                                      << "errorOperationFailed";
        QTest::newRow("anything else") << "Bad state"
                                       << "Bad state";
        QTest::newRow("empty") << ""
                               << "errorOperationFailed";
    }

    void extractErrorMessage()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(extractErrorMessageFromText(text), message);
    }

    void extractFromCaughtErrors()
    {
        // The leading :: is needed in this slot, because the test slot extractErrorMessage hides
        // the free function of the same name.
        QCOMPARE(
            ::extractErrorMessage(std::make_exception_ptr(AuthException(QString::fromUtf8("登录已过期，请重新登录")))),
            QString::fromUtf8("登录已过期，请重新登录"));
        // The message of an AppException is passed on as it stands, even when it begins with a
        // prefix that the text path would strip.
        QCOMPARE(::extractErrorMessage(std::make_exception_ptr(AppException(QStringLiteral("Exception: kept")))),
                 QStringLiteral("Exception: kept"));
        QCOMPARE(::extractErrorMessage(std::make_exception_ptr(RemoteException(QStringLiteral("errorOrderNotFound")))),
                 QStringLiteral("errorOrderNotFound"));
        QCOMPARE(::extractErrorMessage(std::make_exception_ptr(RemoteException(QString()))),
                 QStringLiteral("errorOperationFailed"));
        // The exception's own text "f" is dropped in favour of the fixed default message, unlike
        // the text path, which keeps what follows "FormatException: ".
        QCOMPARE(::extractErrorMessage(std::make_exception_ptr(FormatException(QStringLiteral("f")))),
                 QString::fromLatin1(FormatException::kDefaultMessage));
        // Anything can be thrown in C++, so a pointer to a plain int must also end in the general
        // failure key.
        QCOMPARE(::extractErrorMessage(std::make_exception_ptr(42)), QStringLiteral("errorOperationFailed"));
    }
};

QTEST_GUILESS_MAIN(ApiResponseTest)
#include "tst_api_response.moc"
