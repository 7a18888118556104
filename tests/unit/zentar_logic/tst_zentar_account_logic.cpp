// The Zentar plan test and the account screen's figures, on a pinned clock.
#include "presentation/zentar/logic/zentar_account_logic.h"

#include "core/utils/clock.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace zentar;

namespace {

const qint64 kNowSeconds = 1735689600; // 2025-01-01 00:00:00 UTC
// The clock counts milliseconds while a subscription's expiry counts seconds. Pass kNow to clocks
// and build expiries from kNowSeconds; mixing them shifts a time by a factor of 1000.
const qint64 kNow = kNowSeconds * 1000;
const qint64 kMax = std::numeric_limits<qint64>::max();
const qint64 kMin = std::numeric_limits<qint64>::min();

// Only the two fields that decide whether a plan is active are set. The traffic counters and the
// plan record keep their defaults until a test fills them.
SubscribeModel subscription(std::optional<qint64> planId, std::optional<qint64> expiredAt)
{
    SubscribeModel s;
    s.planId = planId;
    s.expiredAt = expiredAt;
    return s;
}

// An empty "sub" means no subscription at all, which is not the same as a subscription without a
// plan id. Only the first lets the account's own plan decide.
UserLoaded loaded(std::optional<qint64> accountPlan, std::optional<SubscribeModel> sub)
{
    UserLoaded state;
    state.user.planId = accountPlan;
    state.subscribeInfo = std::move(sub);
    return state;
}

} // namespace

// QTest keeps the data columns as meta types, so each type used with addColumn and QFETCH must be
// known to Qt. The declarations have to stand at global scope, outside the anonymous namespace
// above.
Q_DECLARE_METATYPE(UserState)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(zentar::Tone)

class TestZentarAccountLogic : public QObject
{
    Q_OBJECT

private slots:
    void planTest_data()
    {
        QTest::addColumn<UserState>("state");
        QTest::addColumn<qint64>("now");
        QTest::addColumn<bool>("active");
        using Sub = std::optional<SubscribeModel>;
        const std::optional<qint64> none;

        // The three cases the screens are built around.
        QTest::newRow("plan id, no expiry") << UserState(loaded(none, subscription(3, none))) << kNow << true;
        // The subscription outranks the account: plan 5 on the account doesn't rescue a
        // subscription that ended at 1735689599, one second before the clock.
        QTest::newRow("expired a second ago, whatever the account's plan")
            << UserState(loaded(5, subscription(3, kNowSeconds - 1))) << kNow << false;
        QTest::newRow("no subscription, account plan 2") << UserState(loaded(2, Sub())) << kNow << true;

        QTest::newRow("account not loaded") << UserState(UserLoading{}) << kNow << false;
        QTest::newRow("initial") << UserState(UserInitial{}) << kNow << false;
        QTest::newRow("error") << UserState(UserError{"x"}) << kNow << false;
        QTest::newRow("no subscription, no account plan") << UserState(loaded(none, Sub())) << kNow << false;
        // Only a positive id counts as a plan, so 0 and -1 are treated like a missing one.
        QTest::newRow("no subscription, account plan 0") << UserState(loaded(0, Sub())) << kNow << false;
        QTest::newRow("no subscription, account plan -1") << UserState(loaded(-1, Sub())) << kNow << false;
        QTest::newRow("subscription without plan id: the account's is not looked at")
            << UserState(loaded(5, subscription(none, none))) << kNow << false;
        // The subscription's plan 0 settles the matter, although the account's plan 5 would pass
        // on its own.
        QTest::newRow("subscription plan 0") << UserState(loaded(5, subscription(0, none))) << kNow << false;
        QTest::newRow("expires next second")
            << UserState(loaded(none, subscription(1, kNowSeconds + 1))) << kNow << true;
        // The expiry in milliseconds equals the clock exactly and the plan is still active. It
        // ends only once the clock is past the expiry.
        QTest::newRow("expires in this very millisecond")
            << UserState(loaded(none, subscription(1, kNowSeconds))) << kNow << true;
        // The clock reads 1735689600001 against an expiry of 1735689600000. The comparison must be
        // made in milliseconds, because in whole seconds the two would be equal.
        QTest::newRow("expired a millisecond ago")
            << UserState(loaded(none, subscription(1, kNowSeconds))) << kNow + 1 << false;
        // Zero is a real moment, the epoch, and so long past. Only an absent value means that the
        // plan doesn't expire.
        QTest::newRow("expiry 0") << UserState(loaded(none, subscription(1, 0))) << kNow << false;
        // Multiplying kMax seconds by 1000 doesn't fit in 64 bits. A wrapped product would be
        // -1000 and make the plan look expired, so the conversion has to hold such values at the
        // limit or avoid the multiplication.
        QTest::newRow("expiry far beyond the range of milliseconds")
            << UserState(loaded(none, subscription(1, kMax))) << kNow << true;
        QTest::newRow("expiry far before the epoch") << UserState(loaded(none, subscription(1, kMin))) << kNow << false;
    }
    void planTest()
    {
        QFETCH(UserState, state);
        QFETCH(qint64, now);
        QFETCH(bool, active);
        // The clock is passed in, so the result doesn't depend on the day the test runs.
        const FixedClock clock(now);
        QCOMPARE(hasActivePlan(state, clock), active);
    }

    void bytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0 B";
        // Negative counts are shown as zero, and zero itself has no decimals.
        QTest::newRow("negative") << qint64(-5) << "0 B";
        // Small figures get two decimals and larger ones a single decimal, in bytes too: 1 gives
        // "1.00 B" but 512 gives "512.0 B".
        QTest::newRow("1") << qint64(1) << "1.00 B";
        QTest::newRow("512") << qint64(512) << "512.0 B";
        // The unit changes exactly at 1024, so 1023 is still shown in bytes.
        QTest::newRow("1023") << qint64(1023) << "1023.0 B";
        QTest::newRow("1024") << qint64(1024) << "1.00 KB";
        QTest::newRow("1536") << qint64(1536) << "1.50 KB";
        // 1152 / 1024 is exactly 1.125, which a double holds without error. Rounding half to even
        // would give 1.12, so the formatter must round ties up.
        QTest::newRow("a tie rounds up") << qint64(1152) << "1.13 KB";
        QTest::newRow("10 GiB") << qint64(10737418240) << "10.0 GB";
        // This is 1024 to the fifth power. TB is the last unit, so the figure grows to 1024.0 and
        // no further unit is looked up.
        QTest::newRow("1024 TB stays in TB") << qint64(1125899906842624) << "1024.0 TB";
        // The largest value is one byte short of 2^63, and 2^63 / 2^40 is 8388608. The missing
        // byte disappears in the rounding to one decimal.
        QTest::newRow("largest") << kMax << "8388608.0 TB";
    }
    void bytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(formatBytes(bytes), text);
    }

    void dataBar_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<Tone>("tone");
        QTest::addColumn<double>("fill");
        QTest::newRow("1.3") << 1.3 << Tone::error << 1.0;
        QTest::newRow("0.95") << 0.95 << Tone::error << 0.95;
        // Both limits belong to the calmer tone: 0.9 is still a warning and 0.7 is still primary.
        // The stronger tone starts only above them.
        QTest::newRow("0.9") << 0.9 << Tone::warning << 0.9;
        QTest::newRow("0.8") << 0.8 << Tone::warning << 0.8;
        QTest::newRow("0.7") << 0.7 << Tone::primary << 0.7;
        QTest::newRow("-0.2") << -0.2 << Tone::primary << 0.0;
        // Each ordering comparison with NaN is false, so a plain std::clamp would hand it through
        // to the bar. The fill must come out as 0 instead.
        QTest::newRow("not a number") << std::nan("") << Tone::primary << 0.0;
    }
    void dataBar()
    {
        QFETCH(double, fraction);
        QFETCH(Tone, tone);
        QFETCH(double, fill);
        QCOMPARE(dataBarTone(fraction), tone);
        QCOMPARE(dataBarFill(fraction), fill);
    }

    void avatar_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("letter");
        QTest::newRow("empty") << ""
                               << "?";
        QTest::newRow("e-mail") << "alice@example.com"
                                << "A";
        QTest::newRow("No Data") << "No Data"
                                 << "N";
        QTest::newRow("Russian") << "Нет данных"
                                 << "Н";
        QTest::newRow("Chinese") << "暫無數據"
                                 << "暫";
        // This letter takes two UTF-16 units. Taking only the first QChar would leave half a
        // surrogate pair, and upper-casing must work on the whole code point to turn U+10428 into
        // U+10400.
        QTest::newRow("outside the basic plane") << "𐐨bc@example.com"
                                                 << "𐐀";
    }
    void avatar()
    {
        QFETCH(QString, line);
        QFETCH(QString, letter);
        QCOMPARE(avatarLetter(line), letter);
    }

    void figuresWithAPlanWithoutExpiry()
    {
        UserLoaded state = loaded(std::nullopt, subscription(3, std::nullopt));
        state.user.email = QStringLiteral("pro@example.com");
        state.subscribeInfo->plan = PlanModel{};
        state.subscribeInfo->plan->name = QStringLiteral("Pro");
        // Usage is the sum of both counters: 300 + 500 gives 800 used, and 800 / 1000 gives the
        // fraction 0.8 checked below.
        state.subscribeInfo->u = 300;
        state.subscribeInfo->d = 500;
        state.subscribeInfo->transferEnable = 1000;
        const AccountFigures figures = accountFigures(state, FixedClock(kNow), QTimeZone("UTC"));
        QCOMPARE(figures.email, std::optional<QString>("pro@example.com"));
        QCOMPARE(figures.planName, std::optional<QString>("Pro"));
        QVERIFY(figures.activePlan);
        QVERIFY(figures.showsBadge);
        QVERIFY(figures.showsDataUsage);
        // No expiry was set, so a placeholder stands where the date would be. The time zone passed
        // in has nothing to convert here.
        QCOMPARE(figures.expiryText, QStringLiteral("--"));
        QCOMPARE(figures.usedBytes, 800);
        QCOMPARE(figures.totalBytes, 1000);
        QCOMPARE(figures.fraction, 0.8);
        QCOMPARE(figures.usedText, QStringLiteral("800.0 B"));
        QCOMPARE(figures.totalText, QStringLiteral("1000.0 B"));
        QCOMPARE(dataBarTone(figures.fraction), Tone::warning);
    }

    void figuresWhenExpired()
    {
        // The state carries an account plan and, below, a plan name. Neither keeps the badge or
        // the data usage visible once the subscription has expired.
        UserLoaded state = loaded(5, subscription(3, kNowSeconds - 1));
        state.subscribeInfo->plan = PlanModel{};
        state.subscribeInfo->plan->name = QStringLiteral("Pro");
        const AccountFigures figures = accountFigures(state, FixedClock(kNow), QTimeZone("UTC"));
        QVERIFY(!figures.activePlan);
        QVERIFY(!figures.showsBadge);
        QVERIFY(!figures.showsDataUsage);
        // No e-mail was put into the state, so the figure stays empty instead of becoming an empty
        // string.
        QVERIFY(!figures.email);
    }

    void figuresOnTheAccountsPlanAlone()
    {
        const AccountFigures figures = accountFigures(loaded(2, std::nullopt), FixedClock(kNow), QTimeZone("UTC"));
        QVERIFY(figures.activePlan);
        // The account's plan makes the user active and shows the data usage, but without a
        // subscription there is no badge. The two flags must not be merged into one.
        QVERIFY(!figures.showsBadge);
        QVERIFY(figures.showsDataUsage);
        QCOMPARE(figures.expiryText, QStringLiteral("--"));
        QCOMPARE(figures.usedText, QStringLiteral("0 B"));
        QCOMPARE(figures.totalText, QStringLiteral("0 B"));
        // There is no allowance to divide by, so the fraction has to be a plain 0 and not the NaN
        // that 0 / 0 would give.
        QCOMPARE(figures.fraction, 0.0);
    }

    void usageFractions_data()
    {
        QTest::addColumn<std::optional<qint64>>("u");
        QTest::addColumn<std::optional<qint64>>("d");
        QTest::addColumn<std::optional<qint64>>("total");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<Tone>("tone");
        using B = std::optional<qint64>;
        QTest::newRow("95 %") << B(900) << B(50) << B(1000) << 0.95 << Tone::error;
        // A missing counter counts as 0, so 700 of 1000 gives 0.7, which is still in the primary
        // range.
        QTest::newRow("70 %") << B(700) << B() << B(1000) << 0.7 << Tone::primary;
        // 1000 + 900 over 1000 would be 1.9. The fraction itself is already held at 1, before it
        // reaches the bar.
        QTest::newRow("over the allowance: held at 1") << B(1000) << B(900) << B(1000) << 1.0 << Tone::error;
        QTest::newRow("no allowance") << B(1000) << B(900) << B() << 0.0 << Tone::primary;
        QTest::newRow("allowance 0") << B(1000) << B(900) << B(0) << 0.0 << Tone::primary;
        QTest::newRow("negative usage: held at 0") << B(-500) << B() << B(1000) << 0.0 << Tone::primary;
        // Adding kMax to itself in 64 bits would wrap to -2, and the fraction would then be held
        // at 0. Expecting 1 forces the sum to be made in a wider or floating type.
        QTest::newRow("usage beyond 64 bits does not wrap") << B(kMax) << B(kMax) << B(kMax) << 1.0 << Tone::error;
    }
    void usageFractions()
    {
        QFETCH(std::optional<qint64>, u);
        QFETCH(std::optional<qint64>, d);
        QFETCH(std::optional<qint64>, total);
        QFETCH(double, fraction);
        QFETCH(Tone, tone);
        UserLoaded state = loaded(std::nullopt, subscription(1, std::nullopt));
        state.subscribeInfo->u = u;
        state.subscribeInfo->d = d;
        state.subscribeInfo->transferEnable = total;
        const AccountFigures figures = accountFigures(state, FixedClock(kNow), QTimeZone("UTC"));
        QCOMPARE(figures.fraction, fraction);
        // The tone is taken from the held fraction, so this also checks that holding it at 0 or 1
        // doesn't change the colour.
        QCOMPARE(dataBarTone(figures.fraction), tone);
    }
};

// Only values and strings are computed here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestZentarAccountLogic)
#include "tst_zentar_account_logic.moc"
