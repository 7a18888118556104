/*
 * Decodes UserModel, SubscribeModel and PlanModel from JSON fixtures, encodes them again, and
 * checks the figures derived from a subscription: expiry, remaining traffic and percentage used.
 * Fixtures go through obj(), which aborts the run on malformed text, so a FormatException here
 * comes from the decoders. Round trips pass through throughText(), so numbers must survive as text
 * and not merely as QJsonValue. Tables carry optional figures as plain qint64, with opt() turning
 * one reserved value into an absent field.
 */
#include "core/errors/format_exception.h"
#include "core/utils/clock.h"
#include "domain/models/plan_model.h"
#include "domain/models/subscribe_model.h"
#include "domain/models/user_model.h"

#include "test_support.h"

#include <limits>

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
// Sits next to kMin and not on it, because kMin is a real input in the expiry and traffic rows. No
// row can pass kMin + 1 as a figure.
const qint64 kAbsent = kMin + 1; // marks an absent figure in the tables below

std::optional<qint64> opt(qint64 v)
{
    return v == kAbsent ? std::nullopt : std::optional<qint64>(v);
}

// Carries the odd shapes the decoder must take: a fractional last_login_at, plan_id written as
// 3.0, a null invite_user_id and an unknown key.
const QByteArray kUser = R"({
  "id": 7, "email": "a@b.c", "uuid": "0b7e8c1e-0000-4000-8000-000000000001",
  "transfer_enable": 107374182400, "last_login_at": 1709830800.9, "created_at": 1700000000,
  "banned": 0, "remind_expire": 1, "remind_traffic": 1, "u": 1024, "d": 2048,
  "expired_at": 1735689600, "plan_id": 3.0, "balance": 12.5, "commission": 0,
  "commission_balance": 1.25, "invite_user_id": null, "telegram_id": 123456789,
  "unknown_key": [1, 2, 3]
})";

const QByteArray kSubscribe = R"({
  "plan_id": 2, "token": "abc", "expired_at": 1735689600, "u": 300, "d": 900,
  "transfer_enable": 1000, "reset_day": 15, "subscribe_url": "https:\/\/x/s?token=abc",
  "plan": {"id": 2, "name": "Pro", "month_price": 29900, "content": "<p>fast</p>"}
})";

} // namespace

class AccountRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void userDecodes()
    {
        const UserModel user = UserModel::fromJson(obj(kUser));
        QCOMPARE(user.id, 7);
        QCOMPARE(user.email, QStringLiteral("a@b.c"));
        // 100 × 1024³, which does not fit in 32 bits.
        QCOMPARE(user.transferEnable, 107374182400);
        QCOMPARE(user.lastLoginAt, 1709830800); // truncated
        QCOMPARE(user.planId, 3);
        QCOMPARE(user.balance, 12.5);
        QCOMPARE(user.commission, 0.0);
        QVERIFY(!user.inviteUserId); // null is absent
        QCOMPARE(user.telegramId, 123456789);
    }

    void userRoundTrip()
    {
        const UserModel user = UserModel::fromJson(obj(kUser));
        // Compares records, not JSON: the fraction of last_login_at is gone after the first
        // decode, so the text cannot match the fixture.
        QCOMPARE(UserModel::fromJson(throughText(user.toJson())), user);

        // An empty record writes every key, each as null, and reads back empty.
        const QJsonObject empty = UserModel().toJson();
        // Matches the keys of kUser less unknown_key; adding or removing an encoded field changes
        // this number.
        QCOMPARE(empty.size(), 18);
        for (auto it = empty.begin(); it != empty.end(); ++it)
            QVERIFY2(it.value().isNull(), qPrintable(it.key()));
        QCOMPARE(UserModel::fromJson(throughText(empty)), UserModel());
    }

    void subscribeDecoding_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("ok");
        QTest::newRow("full") << kSubscribe << true;
        QTest::newRow("empty") << QByteArray("{}") << true;
        QTest::newRow("plan_id as real") << QByteArray(R"({"plan_id": 3.0})") << true;
        // Text is refused even when it holds a number, while 3.0 passes. In the rows below, null
        // counts as absent but an empty list does not.
        QTest::newRow("plan_id as text") << QByteArray(R"({"plan_id": "3"})") << false;
        QTest::newRow("plan null") << QByteArray(R"({"plan": null})") << true;
        QTest::newRow("plan a list") << QByteArray(R"({"plan": []})") << false;
        QTest::newRow("plan with a bad field") << QByteArray(R"({"plan": {"name": 5}})") << false;
        QTest::newRow("token a number") << QByteArray(R"({"token": 5})") << false;
        QTest::newRow("u a flag") << QByteArray(R"({"u": true})") << false;
    }
    void subscribeDecoding()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, ok);
        // An accepted row has no check of its own: an exception escaping from fromJson() fails it.
        if (ok)
            SubscribeModel::fromJson(obj(json));
        else
            QVERIFY_THROWS_EXCEPTION(FormatException, SubscribeModel::fromJson(obj(json)));
    }

    void subscribeNestedPlan()
    {
        const SubscribeModel s = SubscribeModel::fromJson(obj(kSubscribe));
        QVERIFY(s.plan);
        QCOMPARE(s.plan->name, QStringLiteral("Pro"));
        QCOMPARE(s.plan->monthPrice, 29900);
        QVERIFY(!s.plan->yearPrice);
        QCOMPARE(SubscribeModel::fromJson(obj(R"({"plan": null})")).plan, std::nullopt);
        QCOMPARE(SubscribeModel::fromJson(obj(R"({"plan_id": 3.9})")).planId, 3);

        // The encoder writes the plan as a nested object.
        const QJsonObject encoded = throughText(s.toJson());
        QVERIFY(encoded.value(QLatin1String("plan")).isObject());
        QCOMPARE(SubscribeModel::fromJson(encoded), s);
    }

    void isExpired_data()
    {
        QTest::addColumn<qint64>("expiredAt");
        QTest::addColumn<qint64>("nowMsecs");
        QTest::addColumn<bool>("expired");
        // Expiry is in seconds, the clock in milliseconds, and expired means strictly later. For
        // 1709830800 s the limit is 1709830800000 ms: equal gives false, one more gives true.
        QTest::newRow("no expiry") << kAbsent << qint64(1709830800000) << false;
        QTest::newRow("equal to now") << qint64(1709830800) << qint64(1709830800000) << false;
        QTest::newRow("one millisecond past") << qint64(1709830800) << qint64(1709830800001) << true;
        QTest::newRow("in the future") << qint64(1709830801) << qint64(1709830800999) << false;
        QTest::newRow("zero") << qint64(0) << qint64(1709830800000) << true;
        // Times 1000 these values overflow qint64, so the scaled expiry must be held at the
        // limits. A wrapped kMax would become -1000, a moment in the past. In the last row kMin
        // stays at kMin, equal to the clock and hence not expired.
        QTest::newRow("far future") << kMax << qint64(1709830800000) << false;
        QTest::newRow("far past") << kMin << qint64(1709830800000) << true;
        QTest::newRow("far past at the clock's start") << kMin << kMin << false;
    }
    void isExpired()
    {
        QFETCH(qint64, expiredAt);
        QFETCH(qint64, nowMsecs);
        QFETCH(bool, expired);
        SubscribeModel s;
        s.expiredAt = opt(expiredAt);
        QCOMPARE(s.isExpired(FixedClock(nowMsecs)), expired);
    }

    void isExpiredOnTheSystemClock()
    {
        SubscribeModel s;
        // Margins of a minute and an hour keep the result steady although the clock moves between
        // this line and the check.
        s.expiredAt = QDateTime::currentSecsSinceEpoch() - 60;
        QVERIFY(s.isExpired(Clock::system()));
        s.expiredAt = QDateTime::currentSecsSinceEpoch() + 3600;
        QVERIFY(!s.isExpired(Clock::system()));
    }

    void traffic_data()
    {
        QTest::addColumn<qint64>("transferEnable");
        QTest::addColumn<qint64>("u");
        QTest::addColumn<qint64>("d");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<double>("percent");
        // Remaining is allowance minus u minus d: 1000 - 300 - 900 = -200, not cut off at zero.
        // Percent is 1200 / 1000 × 100 = 120.
        QTest::newRow("over the allowance") << qint64(1000) << qint64(300) << qint64(900) << qint64(-200) << 120.0;
        QTest::newRow("nothing used") << qint64(1000) << qint64(0) << qint64(0) << qint64(1000) << 0.0;
        // A zero or absent allowance gives 0 percent in place of a division by zero; absent
        // figures count as 0 in the remainder.
        QTest::newRow("zero allowance") << qint64(0) << qint64(300) << qint64(900) << qint64(-1200) << 0.0;
        QTest::newRow("no allowance") << kAbsent << qint64(300) << kAbsent << qint64(-300) << 0.0;
        QTest::newRow("absent usage") << qint64(1000) << kAbsent << qint64(250) << qint64(750) << 25.0;
        QTest::newRow("negative allowance") << qint64(-1000) << qint64(500) << qint64(0) << qint64(-1500) << -50.0;
        // The exact sum of u and d is 2 × kMax, which does not fit. Clamping it to kMax before
        // dividing would give -100, not -200.
        QTest::newRow("saturates low") << kMin << kMax << kMax << kMin << -200.0;
        QTest::newRow("saturates high") << kMax << kMin << qint64(0) << kMax << -100.0;
        // kMax - (-10) already passes the limit though the final kMax - 90 fits, so clamping after
        // each subtraction would give kMax - 100.
        QTest::newRow("wide middle stays exact")
            << kMax << qint64(-10) << qint64(100) << kMax - 90 << 90.0 / double(kMax) * 100.0;
    }
    void traffic()
    {
        QFETCH(qint64, transferEnable);
        QFETCH(qint64, u);
        QFETCH(qint64, d);
        QFETCH(qint64, remaining);
        QFETCH(double, percent);
        SubscribeModel s;
        s.transferEnable = opt(transferEnable);
        s.u = opt(u);
        s.d = opt(d);
        QCOMPARE(s.remainingTraffic(), remaining);
        QCOMPARE(s.usagePercent(), percent);
    }

    void planRoundTrip()
    {
        const QByteArray json = R"({"id": 1, "group_id": 2, "transfer_enable": 100, "name": "Basic",
          "speed_limit": null, "show": 1, "sort": 3, "renew": 1, "content": "<b>x</b>",
          "month_price": 1000.99, "quarter_price": 2800, "half_year_price": 5000, "year_price": 9000,
          "two_year_price": 16000, "three_year_price": 21000, "onetime_price": 0, "reset_price": 500,
          "reset_traffic_method": 1, "capacity_limit": 100, "created_at": 1, "updated_at": 2})";
        const PlanModel plan = PlanModel::fromJson(obj(json));
        QCOMPARE(plan.monthPrice, 1000);
        // A price of 0 is present, unlike the null speed_limit, which reads as absent.
        QCOMPARE(plan.onetimePrice, 0);
        QVERIFY(!plan.speedLimit);
        QCOMPARE(PlanModel::fromJson(throughText(plan.toJson())), plan);
    }
};

// The macro pins the time zone before the test object is built and creates no QCoreApplication, so
// nothing here may rely on one.
PALVENOR_TEST_MAIN(AccountRecordsTest)
#include "tst_account_records.moc"
