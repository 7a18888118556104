// The sign-in and account holders against fake repositories.
#include "describe.h"
#include "fakes.h"

#include "presentation/holders/auth/auth_bloc.h"
#include "presentation/holders/invite/invite_bloc.h"
#include "presentation/holders/node/node_bloc.h"
#include "presentation/holders/order/order_bloc.h"
#include "presentation/holders/ticket/ticket_bloc.h"
#include "presentation/holders/user/plan_rules.h"
#include "presentation/holders/user/user_bloc.h"

#include <QMetaEnum>

#include <QSignalSpy>
#include <QTest>

namespace {

// "" succeeds; "remote:<text>" fails as a remote data source does; any other
// text fails with an AppException carrying it.
std::exception_ptr failureOf(const QString &text)
{
    // The prefix is 7 characters long, so remote:abc gives a RemoteException carrying abc. An
    // empty text would still give an AppException here; success comes from the caller, which skips
    // this function when the text is empty.
    if (text.startsWith(QLatin1String("remote:")))
        return std::make_exception_ptr(RemoteException(text.mid(7)));
    return std::make_exception_ptr(AppException(text));
}

// From the short handler names in the test rows to the method names the fake hands to its Script.
// The two must match letter for letter: a hold under a wrong name would not be met by any call,
// and the call count would read 0.
const QMap<QString, QString> kRepositoryMethod{
    {QStringLiteral("check"), QStringLiteral("isLoggedIn")},
    {QStringLiteral("login"), QStringLiteral("login")},
    {QStringLiteral("register"), QStringLiteral("register")},
    {QStringLiteral("logout"), QStringLiteral("logout")},
    {QStringLiteral("sendCode"), QStringLiteral("sendEmailCode")},
    {QStringLiteral("forgot"), QStringLiteral("forgotPassword")},
};

// Builds the event a row sends. The fake's outcome does not depend on the field values. A name
// that matches none of the comparisons falls through to the password reset.
AuthEvent eventFor(const QString &handler)
{
    if (handler == u"check")
        return AuthCheckRequested{};
    if (handler == u"login")
        return AuthLoginRequested{QStringLiteral("a@x.net"), QStringLiteral("pw")};
    if (handler == u"register")
        return AuthRegisterRequested{QStringLiteral("a@x.net"), QStringLiteral("pw"), QStringLiteral("123456"),
                                     std::nullopt};
    if (handler == u"logout")
        return AuthLogoutRequested{};
    if (handler == u"sendCode")
        return AuthSendCodeRequested{QStringLiteral("a@x.net")};
    return AuthForgotPasswordRequested{QStringLiteral("a@x.net"), QStringLiteral("654321"), QStringLiteral("new-pw")};
}

// The account's plan id is separate from the subscription's. Tests load an account with plan 1
// beside a subscription with plan 2, so an expected plan 2 can only come from the subscription.
UserModel account(const QString &email, qint64 planId = 1)
{
    UserModel user;
    user.email = email;
    user.planId = planId;
    return user;
}

SubscribeModel subscription(qint64 planId)
{
    SubscribeModel subscribe;
    subscribe.planId = planId;
    return subscribe;
}

} // namespace

// Drives the holders through their events and compares the states they publish. Unheld fakes
// answer at once and a QCoro task starts running when it is called, so the handlers are done when
// add() or the named method returns; only the test that outlives its holder needs flush(). A test
// that needs a holder builds its own, with its own repository, so no state passes from one row to
// the next.
class TestAuthUserBlocs : public QObject
{
    Q_OBJECT

private slots:
    void authHandlers_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("failure");
        // Only the fake's isLoggedIn reads this, so it matters to the check rows alone.
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QStringList>("states");

        const QString loading = QStringLiteral("AuthLoading");
        QTest::newRow("token valid") << "check"
                                     << "" << true << QStringList{loading, "AuthAuthenticated"};
        QTest::newRow("no or rejected token") << "check"
                                              << "" << false << QStringList{loading, "AuthUnauthenticated"};
        // loggedIn is true here, yet the fake throws before reading it, so the unauthenticated
        // state can only come from the failure. A failed check shows no AuthError, unlike the
        // failures of the other handlers.
        QTest::newRow("token check fails (offline)")
            << "check"
            << "errorNetworkError" << true << QStringList{loading, "AuthUnauthenticated"};
        QTest::newRow("sign-in") << "login"
                                 << "" << true << QStringList{loading, "AuthAuthenticated"};
        QTest::newRow("sign-in refused") << "login"
                                         << "errorInvalidCredentials" << true
                                         << QStringList{loading, "AuthError:errorInvalidCredentials"};
        QTest::newRow("registration") << "register"
                                      << "" << true << QStringList{loading, "AuthAuthenticated"};
        // The panel's own text, carried by a RemoteException, must reach the state word for word,
        // just as the error keys of an AppException do.
        QTest::newRow("registration refused by the panel")
            << "register" << QString::fromUtf8("remote:邮箱已被注册") << true
            << QStringList{loading, QString::fromUtf8("AuthError:邮箱已被注册")};
        QTest::newRow("sign-out") << "logout"
                                  << "" << true << QStringList{loading, "AuthUnauthenticated"};
        QTest::newRow("sign-out fails") << "logout"
                                        << "errorX" << true << QStringList{loading, "AuthError:errorX"};
        QTest::newRow("code") << "sendCode"
                              << "" << true << QStringList{"AuthCodeSending", "AuthCodeSent"};
        QTest::newRow("code refused") << "sendCode"
                                      << "errorTooManyRequests" << true
                                      << QStringList{"AuthCodeSending", "AuthError:errorTooManyRequests"};
        QTest::newRow("password reset") << "forgot"
                                        << "" << true << QStringList{loading, "AuthPasswordReset"};
        QTest::newRow("password reset refused")
            << "forgot"
            << "errorInvalidCode" << true << QStringList{loading, "AuthError:errorInvalidCode"};
    }

    void authHandlers()
    {
        QFETCH(QString, handler);
        QFETCH(QString, failure);
        QFETCH(bool, loggedIn);
        QFETCH(QStringList, states);

        auto repository = std::make_shared<FakeAuthRepository>();
        repository->loggedIn = loggedIn;
        // A failing row rejects its hold before any call is made. The fake then takes it from the
        // queue, finds it settled and throws at once. It serves one call only, which fits the
        // count of 1 checked below.
        const QString method = kRepositoryMethod.value(handler);
        if (!failure.isEmpty())
            repository->script.hold(method)->reject(failureOf(failure));
        AuthBloc holder(repository);
        QCOMPARE(describe(holder.state()), QStringLiteral("AuthInitial"));
        // Attached after construction, so AuthInitial is not recorded and the expected lists begin
        // with the first state the event publishes.
        Recorder recorder(holder);
        QSignalSpy changes(&holder, &BlocFace::stateChanged);

        holder.add(eventFor(handler));

        QCOMPARE(describeAll(recorder.states), states);
        QCOMPARE(repository->script.calls(method), 1);
        QCOMPARE(changes.size(), states.size());
        // The description joins name and text with a colon. For AuthError:errorX the first section
        // is the name AuthError, and everything from the second on is the message errorX. A state
        // without a colon must have an empty message.
        QCOMPARE(holder.stateName(), describe(holder.state()).section(u':', 0, 0));
        QCOMPARE(holder.message(), describe(holder.state()).section(u':', 1));
    }

    // A refused session asks for the app's sign-out only while signed in,
    // once per session; with nobody to answer, the holder signs out itself
    // and says why.
    void sessionExpiry_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("refusals");
        QTest::addColumn<bool>("answered"); // a sign-out routine listens
        QTest::addColumn<int>("asked");
        QTest::addColumn<QStringList>("states");

        // Expected only where the holder signs out by itself. The second refusal then finds it
        // signed out already and adds nothing, so two refusals give this list once.
        const QStringList expired{"AuthLoading", "AuthUnauthenticated:errorLoginExpired"};
        QTest::newRow("signed in") << "AuthAuthenticated" << 1 << true << 1 << QStringList{};
        QTest::newRow("several refusals, one request") << "AuthAuthenticated" << 3 << true << 1 << QStringList{};
        QTest::newRow("nobody answers: signs out itself, once") << "AuthAuthenticated" << 2 << false << 0 << expired;
        QTest::newRow("token check running") << "AuthLoading" << 1 << true << 0 << QStringList{};
        QTest::newRow("before the check") << "AuthInitial" << 1 << false << 0 << QStringList{};
        QTest::newRow("signed out") << "AuthUnauthenticated" << 1 << false << 0 << QStringList{};
    }

    void sessionExpiry()
    {
        QFETCH(QString, state);
        QFETCH(int, refusals);
        QFETCH(bool, answered);
        QFETCH(int, asked);
        QFETCH(QStringList, states);

        auto repository = std::make_shared<FakeAuthRepository>();
        AuthBloc holder(repository);
        // The starting state is reached through real events, not set by hand. Empty sign-in fields
        // will do, since the fake does not check them, and AuthInitial needs no step.
        if (state == u"AuthAuthenticated") {
            holder.add(AuthLoginRequested{});
        } else if (state == u"AuthUnauthenticated") {
            holder.add(AuthLogoutRequested{});
        } else if (state == u"AuthLoading") {
            // The returned object is dropped, so nobody can settle it and the check stays in
            // AuthLoading for the whole test.
            repository->script.hold(QStringLiteral("isLoggedIn"));
            holder.add(AuthCheckRequested{});
        }
        QCOMPARE(describe(holder.state()), state);

        // Only a listener counts as an answer: without one, nothing may be
        // connected to the request.
        int requests = 0;
        QObject routine;
        // A QSignalSpy would itself be a connection and so count as a listener; hence a plain
        // counter, connected only when the row asks for it. The context object routine is declared
        // after the holder and the counter, so it is destroyed, and the connection with it, before
        // either of them.
        if (answered)
            connect(&holder, &AuthBloc::signOutRequired, &routine, [&requests] { ++requests; });
        // Attached after the setup, so the states of the sign-in or sign-out above are left out.
        // An empty expected list means that the refusals changed no state by themselves.
        Recorder recorder(holder);
        for (int i = 0; i < refusals; ++i)
            holder.sessionExpired();
        QCOMPARE(requests, asked);
        QCOMPARE(describeAll(recorder.states), states);
    }

    // A new sign-in starts a new session that can expire again.
    void aNewSessionCanExpireAgain()
    {
        auto repository = std::make_shared<FakeAuthRepository>();
        AuthBloc holder(repository);
        // The spy is the listener here, so the holder asks for a sign-out instead of doing it
        // itself. The call of logoutExpiredSession() below then plays the part of the routine that
        // answers.
        QSignalSpy requests(&holder, &AuthBloc::signOutRequired);
        holder.login(QStringLiteral("a@x.net"), QStringLiteral("pw"));
        holder.sessionExpired();
        holder.logoutExpiredSession();
        QCOMPARE(describe(holder.state()), QStringLiteral("AuthUnauthenticated:errorLoginExpired"));
        QCOMPARE(holder.message(), QStringLiteral("errorLoginExpired"));
        // Signing in again leaves the expired state, so its message is gone. The next refusal
        // belongs to a new session: one request for each of the two makes 2.
        holder.login(QStringLiteral("a@x.net"), QStringLiteral("pw"));
        QCOMPARE(holder.message(), QString());
        holder.sessionExpired();
        QCOMPARE(requests.size(), 2);
    }

    // The handlers hand the event's fields to the repository unchanged.
    void authPassesFieldsUnchanged()
    {
        auto repository = std::make_shared<FakeAuthRepository>();
        AuthBloc holder(repository);
        holder.login(QStringLiteral(" a@x.net "), QStringLiteral(" pw "));
        holder.registerAccount(QStringLiteral("b@x.net"), QStringLiteral("pw2"), QString(), QVariant());
        holder.registerAccount(QStringLiteral("c@x.net"), QStringLiteral("pw3"), QStringLiteral("111"),
                               QStringLiteral("INV"));
        holder.sendCode(QStringLiteral("d@x.net"));
        holder.forgotPassword(QStringLiteral("e@x.net"), QStringLiteral("222"), QStringLiteral("pw4"));
        QCOMPARE(repository->log,
                 (QStringList{"login( a@x.net , pw )", "register(b@x.net,pw2,,<none>)", "register(c@x.net,pw3,111,INV)",
                              "sendEmailCode(d@x.net)", "forgotPassword(e@x.net,222,pw4)"}));
    }

    // Two sign-ins in flight at once: the second loading and the second
    // authenticated state equal the ones before and are not published.
    void overlappingSignInsPublishOneAuthenticatedState()
    {
        auto repository = std::make_shared<FakeAuthRepository>();
        // Holds are served in order, so the first event waits on first and the second on second.
        const auto first = repository->script.hold(QStringLiteral("login"));
        const auto second = repository->script.hold(QStringLiteral("login"));
        AuthBloc holder(repository);
        Recorder recorder(holder);

        holder.add(AuthLoginRequested{QStringLiteral("a@x.net"), QStringLiteral("pw")});
        holder.add(AuthLoginRequested{QStringLiteral("a@x.net"), QStringLiteral("pw")});
        // Both waiting at once shows that the holder does not queue the second sign-in behind the
        // first.
        QVERIFY(first->isWaiting());
        QVERIFY(second->isWaiting());
        // Released in reverse order: the second call publishes AuthAuthenticated, and the first
        // then ends in an equal state, which is dropped.
        second->resolve();
        first->resolve();

        QCOMPARE(describeAll(recorder.states), (QStringList{"AuthLoading", "AuthAuthenticated"}));
    }

    // Loading between them lets two equal errors both show.
    void repeatedFailedSignInShowsTheErrorAgain()
    {
        auto repository = std::make_shared<FakeAuthRepository>();
        // A standing failure, because a single hold would fail only the first of the two calls.
        repository->script.failWith(QStringLiteral("login"), AppException(QStringLiteral("errorInvalidCredentials")));
        AuthBloc holder(repository);
        Recorder recorder(holder);
        holder.login(QStringLiteral("a@x.net"), QStringLiteral("bad"));
        holder.login(QStringLiteral("a@x.net"), QStringLiteral("bad"));
        QCOMPARE(describeAll(recorder.states), (QStringList{"AuthLoading", "AuthError:errorInvalidCredentials",
                                                            "AuthLoading", "AuthError:errorInvalidCredentials"}));
    }

    // A request still waiting when the holder goes publishes nothing and
    // does not crash.
    void requestOutlivingItsHolderIsDropped()
    {
        auto repository = std::make_shared<FakeAuthRepository>();
        const auto pending = repository->script.hold(QStringLiteral("login"));
        // In a unique_ptr so the test can destroy the holder in the middle of the request, while
        // the repository and the pending call live on in the test.
        auto holder = std::make_unique<AuthBloc>(repository);
        QSignalSpy published(holder.get(), &BlocFace::stateChanged);
        holder->login(QStringLiteral("a@x.net"), QStringLiteral("pw"));
        QCOMPARE(published.size(), 1); // loading
        holder.reset();
        // Lets the fake's login go on after the holder is destroyed. flush() then runs what was
        // queued, so a late publish or a follow-up call would show in the two checks below.
        pending->resolve();
        flush();
        // Nothing was published after the holder went, and the holder did
        // not go on to anything else (no account load, no sign-in check).
        QCOMPARE(published.size(), 1);
        QCOMPARE(repository->log, QStringList{QStringLiteral("login(a@x.net,pw)")});
    }

    void userLoad_data()
    {
        QTest::addColumn<bool>("cachedAccount");
        QTest::addColumn<bool>("cachedSubscription");
        QTest::addColumn<QString>("failingCall");
        QTest::addColumn<QStringList>("states");

        // The cached pair is published first and replaced once both fresh records are there. With
        // an account in the cache there is something to show, so UserLoading is left out.
        QTest::newRow("cache, then the panel's copies")
            << true << true << "" << QStringList{"UserLoaded:cached@x.net/plan 1", "UserLoaded:fresh@x.net/plan 2"};
        // The part after the slash is the subscription's plan: the cached account has plan id 1 of
        // its own, yet without a subscription the state shows a dash.
        QTest::newRow("cached account without subscription")
            << true << false << "" << QStringList{"UserLoaded:cached@x.net/-", "UserLoaded:fresh@x.net/plan 2"};
        QTest::newRow("no cache") << false << false << ""
                                  << QStringList{"UserLoading", "UserLoaded:fresh@x.net/plan 2"};
        QTest::newRow("cache and offline: the cached copy stays, no error")
            << true << true << "getUserInfo" << QStringList{"UserLoaded:cached@x.net/plan 1"};
        // The fresh account has arrived by then, but it is not combined with the cached
        // subscription: the cached pair stays as a whole.
        QTest::newRow("cache and the subscription call fails")
            << true << true << "getSubscribeInfo" << QStringList{"UserLoaded:cached@x.net/plan 1"};
        QTest::newRow("no cache and offline")
            << false << false << "getUserInfo" << QStringList{"UserLoading", "UserError:errorNetworkError"};
        QTest::newRow("no cache, account fine, subscription fails: the account is not published")
            << false << false << "getSubscribeInfo" << QStringList{"UserLoading", "UserError:errorNetworkError"};
        QTest::newRow("a subscription cached without an account counts as no cache")
            << false << true << "getUserInfo" << QStringList{"UserLoading", "UserError:errorNetworkError"};
    }

    void userLoad()
    {
        QFETCH(bool, cachedAccount);
        QFETCH(bool, cachedSubscription);
        QFETCH(QString, failingCall);
        QFETCH(QStringList, states);

        auto repository = std::make_shared<FakeUserRepository>();
        if (cachedAccount)
            repository->cachedUser = account(QStringLiteral("cached@x.net"));
        if (cachedSubscription)
            repository->cachedSubscribe = subscription(1);
        repository->freshUser = account(QStringLiteral("fresh@x.net"));
        repository->freshSubscribe = subscription(2);
        if (!failingCall.isEmpty())
            repository->failWith(failingCall, AppException(QStringLiteral("errorNetworkError")));

        FixedClock clock(kNow);
        UserBloc holder(repository, clock);
        QCOMPARE(describe(holder.state()), QStringLiteral("UserInitial"));
        Recorder recorder(holder);
        holder.load();
        QCOMPARE(describeAll(recorder.states), states);
        // The account call comes first; the subscription only after it.
        QCOMPARE(repository->callCount(QStringLiteral("getSubscribeInfo")), failingCall == u"getUserInfo" ? 0 : 1);
    }

    // The face: the loaded records as typed values and the figures the
    // screens show; nothing of the subscription's token; the message of an
    // error.
    void userFace()
    {
        auto repository = std::make_shared<FakeUserRepository>();
        repository->freshUser = account(QStringLiteral("fresh@x.net"));
        // Plan 2 here against plan 1 in the account, so planId() below must read the subscription.
        SubscribeModel subscribe = subscription(2);
        subscribe.token = QStringLiteral("sub-token-secret");
        // The two counters add up to exactly 1 GiB: 512 + (1073741824 - 512) = 1073741824 bytes.
        // Of the 4 GiB allowance that is 25 percent, with 3 GiB left. Leaving either counter out
        // would miss the exact sum.
        subscribe.u = 512;
        subscribe.d = 1024 * 1024 * 1024 - 512;
        // The qint64 comes first in the product because 4 * 1024 * 1024 * 1024 is 4294967296, too
        // large for a 32-bit int.
        subscribe.transferEnable = qint64(4) * 1024 * 1024 * 1024;
        // One second before the clock's instant, which is enough for isExpired() to be true.
        subscribe.expiredAt = kNowSeconds - 1;
        PlanModel plan;
        plan.name = QStringLiteral("Pro");
        plan.speedLimit = 100;
        subscribe.plan = plan;
        repository->freshSubscribe = subscribe;
        FixedClock clock(kNow);
        UserBloc holder(repository, clock);

        // Before the account loads: invalid records, empty figures.
        QVERIFY(!holder.user().isValid());
        QVERIFY(!holder.subscribeInfo().isValid());
        QCOMPARE(holder.email(), QString());
        QCOMPARE(holder.expiryText(), QStringLiteral("--"));
        QCOMPARE(holder.usedText(), QStringLiteral("0 B"));
        QVERIFY(!holder.isExpired());

        holder.load();
        QCOMPARE(holder.kind(), UserBloc::Kind::Loaded);
        QCOMPARE(holder.user().email(), QStringLiteral("fresh@x.net"));
        QCOMPARE(holder.email(), QStringLiteral("fresh@x.net"));
        QCOMPARE(holder.subscribeInfo().subscription(), std::optional(subscribe));
        QCOMPARE(holder.subscribeInfo().speedLimit(), 100);
        QVERIFY(holder.hasSubscription());
        QCOMPARE(holder.planId(), 2);
        QCOMPARE(holder.planName(), QStringLiteral("Pro"));
        QVERIFY(holder.isExpired());
        QCOMPARE(holder.usedTraffic(), qint64(1024) * 1024 * 1024);
        QCOMPARE(holder.totalTraffic(), qint64(4) * 1024 * 1024 * 1024);
        QCOMPARE(holder.remainingTraffic(), qint64(3) * 1024 * 1024 * 1024);
        QCOMPARE(holder.usagePercent(), 25.0);
        QCOMPARE(holder.usedText(), QStringLiteral("1.00 GB"));
        QCOMPARE(holder.totalText(), QStringLiteral("4.00 GB"));
        QCOMPARE(holder.remainingText(), QStringLiteral("3.00 GB"));
        // Compared with the rule itself and not with a fixed date, because the local date depends
        // on the machine's time zone. The expiryText rows pin the dates.
        QCOMPARE(holder.expiryText(), plan_rules::expiryText(subscribe));
        // QML sees the same figures, and no token anywhere.
        for (const QMetaObject *meta : {&UserBloc::staticMetaObject, &SubscriptionItem::staticMetaObject}) {
            // Starts at index 0 and not at propertyOffset(), so inherited properties are covered
            // too.
            for (int i = 0; i < meta->propertyCount(); ++i)
                QVERIFY2(!QByteArray(meta->property(i).name()).contains("token"), meta->property(i).name());
        }
        // property() reads through the meta-object, as QML does, so a missing or misnamed property
        // would fail here even though the C++ getters work.
        QCOMPARE(holder.property("usedText").toString(), QStringLiteral("1.00 GB"));
        QCOMPARE(holder.property("subscribeInfo").value<SubscriptionItem>().planName(), QStringLiteral("Pro"));
    }

    // The expiry line: a local date, or "--" where there is none to show.
    // The account screens' expiry line (the holder's and the Zentar account's).
    void expiryText_data()
    {
        QTest::addColumn<QVariant>("expiredAt"); // invalid: no subscription record; null: no expiry
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("text");
        // A QVariant holding nullptr is valid but null. That keeps a record without an expiry
        // apart from QVariant(), which is invalid and means that there is no record.
        const QVariant none = QVariant::fromValue(nullptr);
        QTest::newRow("no subscription") << QVariant() << QByteArray("UTC") << "--";
        QTest::newRow("no expiry") << none << QByteArray("UTC") << "--";
        QTest::newRow("expiry 0") << QVariant(qint64(0)) << QByteArray("UTC") << "--";
        QTest::newRow("expiry below 0") << QVariant(qint64(-86400)) << QByteArray("UTC") << "--";
        QTest::newRow("epoch's first second") << QVariant(qint64(1)) << QByteArray("UTC") << "1970-01-01";
        // 2025-03-06 20:00 UTC is already 7 March in Tokyo.
        QTest::newRow("utc") << QVariant(qint64(1741291200)) << QByteArray("UTC") << "2025-03-06";
        QTest::newRow("tokyo") << QVariant(qint64(1741291200)) << QByteArray("Asia/Tokyo") << "2025-03-07";
        // 2025-03-07 00:00 UTC is still 6 March in New York.
        QTest::newRow("new york") << QVariant(qint64(1741305600)) << QByteArray("America/New_York") << "2025-03-06";
        QTest::newRow("December") << QVariant(qint64(1767139200)) << QByteArray("Asia/Tokyo") << "2025-12-31";
        // Turned into milliseconds this value would overflow qint64, so the rule must fall back to
        // the dashes and not show a wrapped date.
        QTest::newRow("beyond the calendar")
            << QVariant(std::numeric_limits<qint64>::max()) << QByteArray("UTC") << "--";
    }

    void expiryText()
    {
        QFETCH(QVariant, expiredAt);
        QFETCH(QByteArray, zone);
        QFETCH(QString, text);
        std::optional<SubscribeModel> subscribe;
        if (expiredAt.isValid()) {
            subscribe = subscription(1);
            if (!expiredAt.isNull())
                subscribe->expiredAt = expiredAt.toLongLong();
        }
        // The zone is passed in, so the expected dates do not depend on the machine that runs the
        // test.
        QCOMPARE(plan_rules::expiryText(subscribe, QTimeZone(zone)), text);
    }

    // Each holder's Kind names its state alternatives in the family's order
    // (without the holder's prefix), so a screen's `kind` test means the
    // state it names.
    void kindsNameTheStates()
    {
        checkKinds<AuthBloc, AuthState>(QStringLiteral("Auth"));
        checkKinds<UserBloc, UserState>(QStringLiteral("User"));
        checkKinds<NodeBloc, NodeState>(QStringLiteral("Node"));
        checkKinds<OrderBloc, OrderState>(QStringLiteral("Order"));
        checkKinds<TicketBloc, TicketState>(QStringLiteral("Ticket"));
        checkKinds<InviteBloc, InviteState>(QStringLiteral("Invite"));
    }

    // The plan test over the account state, at a pinned instant.
    void activePlan_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("subscription"); // empty: none
        QTest::addColumn<bool>("active");

        const qint64 future = kNowSeconds + 3600;
        // Builds the record as the JSON map the model parses. An invalid QVariant leaves its key
        // out and a null one writes a JSON null; the rows try both. The id is always present, so a
        // record without a plan id is still not the empty map that means no subscription.
        const auto plan = [](QVariant planId, QVariant expiredAt) {
            QVariantMap map{{QStringLiteral("id"), 1}};
            if (planId.isValid())
                map.insert(QStringLiteral("plan_id"), planId);
            if (expiredAt.isValid())
                map.insert(QStringLiteral("expired_at"), expiredAt);
            return map;
        };
        QTest::newRow("loaded, plan, not expired") << "loaded" << plan(1, future) << true;
        QTest::newRow("not loaded") << "loading" << plan(1, future) << false;
        QTest::newRow("initial") << "initial" << plan(1, future) << false;
        QTest::newRow("no subscription") << "loaded" << QVariantMap() << false;
        QTest::newRow("no plan id") << "loaded" << plan({}, future) << false;
        QTest::newRow("plan id 0") << "loaded" << plan(0, future) << false;
        QTest::newRow("plan id null") << "loaded" << plan(QVariant::fromValue(nullptr), future) << false;
        // Without an expiry a plan does not run out: lifetime plans connect.
        QTest::newRow("no expiry") << "loaded" << plan(3, {}) << true;
        QTest::newRow("null expiry") << "loaded" << plan(3, QVariant::fromValue(nullptr)) << true;
        // 0 counts as no expiry, as null does; a plain comparison with the clock would call the
        // plan long expired.
        QTest::newRow("expiry 0") << "loaded" << plan(3, 0) << true;
        // The edge is exact: with the clock at 1735689600 seconds, an expiry of 1735689599 or
        // 1735689600 is over, and one of 1735689601 still runs.
        QTest::newRow("expired a second ago") << "loaded" << plan(1, kNowSeconds - 1) << false;
        QTest::newRow("expires this instant") << "loaded" << plan(1, kNowSeconds) << false;
        QTest::newRow("expires next second") << "loaded" << plan(1, kNowSeconds + 1) << true;
        QTest::newRow("numbers as doubles") << "loaded" << plan(1.0, double(kNowSeconds + 60)) << true;
        // Multiplied by 1000 this would overflow qint64, so a comparison with the millisecond
        // clock must not turn it into an instant in the past.
        QTest::newRow("far future expiry") << "loaded" << plan(1, std::numeric_limits<qint64>::max()) << true;
    }

    void activePlan()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, subscription);
        QFETCH(bool, active);
        std::optional<SubscribeModel> subscribe;
        if (!subscription.isEmpty())
            subscribe = SubscribeModel::fromJson(QJsonObject::fromVariantMap(subscription));
        // Only UserLoaded carries the subscription. For the other two kinds the row's record does
        // not enter the state, so no plan can be active.
        UserState state = UserInitial{};
        if (kind == u"loading")
            state = UserLoading{};
        else if (kind == u"loaded")
            state = UserLoaded{UserModel{}, subscribe};
        // kNow is in milliseconds while the expiry is in seconds, so the rule has to bring them to
        // one unit.
        QCOMPARE(plan_rules::hasActivePlan(state, kNow), active);

        // The holder's face asks the clock it was given.
        auto repository = std::make_shared<FakeUserRepository>();
        repository->freshUser = account(QStringLiteral("a@x.net"));
        if (subscribe)
            repository->freshSubscribe = *subscribe;
        FixedClock clock(kNow);
        UserBloc holder(repository, clock);
        // load() takes the holder to Loaded, so the rows for other states, and the one without a
        // record, are checked on the rule alone.
        if (kind == u"loaded" && subscribe) {
            holder.load();
            QCOMPARE(holder.kind(), UserBloc::Kind::Loaded);
            QCOMPARE(holder.hasActivePlan(), active);
        }
    }

private:
    // In milliseconds, as the clock and hasActivePlan() take it; kNowSeconds is 1735689600, in the
    // unit of expiredAt. Expiries are built relative to this instant, so the results do not change
    // with the real date.
    static constexpr qint64 kNow = 1735689600000; // 2025-01-01 00:00:00 UTC
    static constexpr qint64 kNowSeconds = kNow / 1000;

    template <typename Holder, typename Family>
    static void checkKinds(const QString &prefix)
    {
        const QMetaEnum kinds = QMetaEnum::fromType<typename Holder::Kind>();
        // The count comes first: a surplus key at the end of the enum would not be reached by the
        // walk over the alternatives below.
        QCOMPARE(std::size_t(kinds.keyCount()), std::variant_size_v<Family>);
        // The index sequence passed in at the end supplies the positions as the pack I, and the
        // fold runs the inner lambda once per position, in order.
        [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            (([&] {
                 // With the prefix Auth, the alternative AuthLoading gives Loading, and the key
                 // whose value is that alternative's index must read the same. Kind values
                 // therefore have to run from 0 in the variant's order; an index without a key
                 // yields a null string and fails.
                 QString name = type_name::className<std::variant_alternative_t<I, Family>>();
                 if (name.startsWith(prefix))
                     name = name.mid(prefix.size());
                 // A failed QCOMPARE returns from this inner lambda only, so the fold goes on and
                 // the remaining alternatives are compared as well.
                 QCOMPARE(QString::fromLatin1(kinds.valueToKey(int(I))), name);
             }()),
             ...);
        }
        (std::make_index_sequence<std::variant_size_v<Family>>{});
    }
};

// Creates a QCoreApplication without any GUI, which is enough for the event loop turns that
// flush() runs.
QTEST_GUILESS_MAIN(TestAuthUserBlocs)
#include "tst_auth_user_blocs.moc"
