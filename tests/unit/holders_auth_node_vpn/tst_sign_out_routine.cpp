// The sign-out routine over real sign-in and connection holders on fakes.
#include "describe.h"
#include "vpn_fixture.h"

#include "presentation/holders/auth/auth_bloc.h"
#include "presentation/holders/sign_out/sign_out_routine.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

using corvane::SingboxStatus;
using namespace std::chrono_literals;

// Each test calls SignOutRoutine::start() and counts what reaches the two fakes: disconnects at
// the engine and logouts at the repository. The connection holder's status decides the path:
// either the logout goes out at once, or a disconnect goes first and the logout waits for a
// disconnected report or for the time limit. The tests play the engine's part with publish(), and
// flush() lets the report arrive before the counts are compared. init() builds new objects for
// every data row, so no count carries over.
class TestSignOutRoutine : public QObject
{
    Q_OBJECT

    std::unique_ptr<VpnFixture> m_fixture;
    // Shared with the AuthBloc, so logouts() can still be read after survivesItsOwner() has
    // destroyed m_auth.
    std::shared_ptr<FakeAuthRepository> m_authRepository;
    std::unique_ptr<AuthBloc> m_auth;
    std::unique_ptr<SignOutRoutine> m_routine;

    int logouts() const { return m_authRepository->script.calls(QStringLiteral("logout")); }
    int disconnects() const { return m_fixture->engine->script.calls(QStringLiteral("disconnect")); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<VpnFixture>();
        m_authRepository = std::make_shared<FakeAuthRepository>();
        m_auth = std::make_unique<AuthBloc>(m_authRepository);
        m_routine = std::make_unique<SignOutRoutine>(m_fixture->holder.get(), m_auth.get());
    }

    void cleanup()
    {
        // The routine goes first: it was built with plain pointers to both holders and owns
        // neither.
        m_routine.reset();
        m_auth.reset();
        m_fixture.reset();
    }

    // Disconnected or disconnecting: no disconnect and no wait.
    void signsOutAtOnce_data()
    {
        QTest::addColumn<bool>("disconnecting");
        QTest::newRow("disconnected") << false;
        QTest::newRow("disconnecting") << true;
    }

    void signsOutAtOnce()
    {
        QFETCH(bool, disconnecting);
        if (disconnecting) {
            m_fixture->connectTo(1);
            m_fixture->engine->script.hold(QStringLiteral("disconnect"));
            m_fixture->holder->disconnectVpn();
        }
        // Taken after the test's own disconnectVpn(): in the disconnecting row the count is
        // already 1 and must still be 1 after start().
        const int disconnectsBefore = disconnects();
        QSignalSpy finished(m_routine.get(), &SignOutRoutine::finished);

        m_routine->start();

        // No flush() comes before these checks: with nothing to wait for, the sign-out is complete
        // when start() returns.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(logouts(), 1);
        QCOMPARE(describe(m_auth->state()), QStringLiteral("AuthUnauthenticated"));
        QCOMPARE(disconnects(), disconnectsBefore);
        QVERIFY(!m_routine->isRunning());
    }

    // Connected or connecting: the disconnect goes out, and the sign-out
    // only after the later disconnected state.
    void waitsForTheDisconnectedState_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("connected") << true;
        QTest::newRow("connecting") << false;
    }

    void waitsForTheDisconnectedState()
    {
        QFETCH(bool, connected);
        if (connected)
            m_fixture->connectTo(1);
        else
            m_fixture->holder->connectTo(NodeItem(node(1)));
        QSignalSpy finished(m_routine.get(), &SignOutRoutine::finished);

        m_routine->start();
        QVERIFY(m_routine->isRunning());
        QCOMPARE(disconnects(), 1);
        QCOMPARE(m_fixture->holder->status(), VpnBloc::Status::Disconnecting);
        // This report is a status event as well, but it must not release the waiting sign-out;
        // only disconnected does.
        m_fixture->engine->publish(SingboxStatus::disconnecting);
        flush();
        QCOMPARE(logouts(), 0);

        m_fixture->engine->publish(SingboxStatus::disconnected);
        flush();
        QCOMPARE(logouts(), 1);
        QCOMPARE(finished.size(), 1);
        QVERIFY(!m_routine->isRunning());
    }

    // An engine that never reports disconnected does not block the
    // sign-out: it goes out when the wait runs out.
    void signsOutAfterTheWait()
    {
        m_fixture->connectTo(1);
        m_routine->setDisconnectWait(100ms);
        QElapsedTimer clock;
        clock.start();
        m_routine->start();
        QCOMPARE(logouts(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(logouts(), 1, 5000);
        // The lower bound shows that the sign-out was released by the end of the wait and not by
        // the disconnect request, since this test publishes no disconnected report.
        QVERIFY(clock.elapsed() >= 100);
        QCOMPARE(m_fixture->holder->status(), VpnBloc::Status::Disconnecting);
    }

    // A second request while one waits is ignored.
    void oneSignOutAtATime()
    {
        m_fixture->connectTo(1);
        QSignalSpy finished(m_routine.get(), &SignOutRoutine::finished);
        m_routine->start();
        m_routine->start();
        m_fixture->engine->publish(SingboxStatus::disconnected);
        flush();
        QCOMPARE(disconnects(), 1);
        QCOMPARE(logouts(), 1);
        QCOMPARE(finished.size(), 1);
    }

    // The sign-out goes out even when the routine's owner is destroyed
    // during the wait; a sign-in holder gone by then is left alone.
    void survivesItsOwner()
    {
        m_fixture->connectTo(1);
        m_routine->start();
        m_routine.reset();
        m_fixture->engine->publish(SingboxStatus::disconnected);
        flush();
        QCOMPARE(logouts(), 1);

        m_fixture->connectTo(2);
        m_routine = std::make_unique<SignOutRoutine>(m_fixture->holder.get(), m_auth.get());
        m_routine->start();
        // The repository outlives the sign-in holder, so the count below can still be read: it
        // stays at the 1 left by the first half, and the routine must also stop running although
        // no logout was possible.
        m_auth.reset();
        m_fixture->engine->publish(SingboxStatus::disconnected);
        flush();
        QCOMPARE(logouts(), 1);
        QVERIFY(!m_routine->isRunning());
    }
};

QTEST_GUILESS_MAIN(TestSignOutRoutine)
#include "tst_sign_out_routine.moc"
