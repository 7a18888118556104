/*
 * Drives a state holder with events and checks which states it publishes, in what order, and what
 * survives failures, closing and deletion. An event enters through add(), the handler registered
 * for its type emits states, and the tests read them back through listen(), signal spies and
 * state(). Handlers of TestBloc suspend at numbered gates and resume inside the test's own open()
 * call, so asserts can follow directly. CounterBloc waits on a real timer instead and needs a
 * running event loop. Gates are declared before the holder that points at them, so they outlive
 * it.
 */
#include "bloc.h"

#include <QCoro/QCoroTimer>

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <coroutine>
#include <map>
#include <set>
#include <string>

using namespace std::chrono_literals;

// Waits that the test opens (or fails) by hand, so the order in which
// overlapping handlers resume is fixed by the test, not by timers.
class Gates
{
public:
    // await_ready() is false, so a handler suspends at each wait, even for an id that is already
    // marked as failing. The awaiter carries its own Gates pointer, so resuming needs the Gates
    // object but not the holder.
    struct Awaiter
    {
        Gates *gates;
        int id;
        bool await_ready() const noexcept { return false; }
        // One handle is kept per id. A second wait on an id that is still waiting would replace
        // the first handle, so overlapping handlers need different ids.
        void await_suspend(std::coroutine_handle<> handle) { gates->m_waiting[id] = handle; }
        void await_resume() const
        {
            // Runs inside the resumed handler, so the exception appears there as if the awaited
            // operation itself had failed. An id is not removed from m_failing, so later waits on
            // it throw too.
            if (gates->m_failing.contains(id))
                throw std::runtime_error("gate " + std::to_string(id) + " broke");
        }
    };

    Awaiter wait(int id) { return Awaiter{this, id}; }
    bool isWaiting(int id) const { return m_waiting.contains(id); }

    void open(int id)
    {
        // at() throws std::out_of_range if no handler waits at this id, which ends a test that
        // opens a gate too early.
        const auto handle = m_waiting.at(id);
        // The entry goes before the resume because the handler may wait on the same id again while
        // it runs; erasing afterwards would lose that new handle.
        m_waiting.erase(id);
        // Runs the handler in this call until it suspends again or ends.
        handle.resume();
    }

    void fail(int id)
    {
        // Marked before opening, since await_resume() looks the id up while open() is still
        // running.
        m_failing.insert(id);
        open(id);
    }

private:
    // The handles do not own their coroutines; destroying the map does not destroy a suspended
    // handler.
    std::map<int, std::coroutine_handle<>> m_waiting;
    std::set<int> m_failing;
};

// A state family and the events of a small holder.
struct Idle
{
    // The alternatives need equality so that the variant can be compared, which the tests for
    // dropped equal states depend on. Two Idle values are equal by definition, having no fields.
    bool operator==(const Idle &) const = default;
};
struct Loading
{
    // Positive ids come from Load and Put events; the failing handlers emit -1 and -2, so their
    // states can be told apart.
    int id = 0;
    bool operator==(const Loading &) const = default;
};
struct Loaded
{
    int id = 0;
    QString text;
    bool operator==(const Loaded &) const = default;
};
using TestState = std::variant<Idle, Loading, Loaded>;

struct Load
{
    int id;
};
struct Put
{
    TestState state;
};
struct FailNow
{};
// Selects the point at which one coroutine handler breaks, so a single event type covers three
// failure paths.
struct FailInTask
{
    enum How { BeforeWait, AfterWait, NotAnException } how;
};
// TestBloc registers no handler for this alternative, although its event variant accepts it.
struct Unhandled
{};
using TestEvent = std::variant<Load, Put, FailNow, FailInTask, Unhandled>;

// Turns a state into text so that whole sequences can be compared as string lists. Loaded{3, {}}
// becomes "Loaded 3 " with a trailing space, because the empty text still follows the separator.
QString describe(const TestState &state)
{
    return std::visit(
        [](const auto &s) -> QString {
            using S = std::decay_t<decltype(s)>;
            // The branches must be chosen at compile time: Idle has no id, so an ordinary if would
            // not compile for it.
            if constexpr (std::is_same_v<S, Idle>)
                return QStringLiteral("Idle");
            else if constexpr (std::is_same_v<S, Loading>)
                return QStringLiteral("Loading %1").arg(s.id);
            else
                return QStringLiteral("Loaded %1 %2").arg(s.id).arg(s.text);
        },
        state);
}

// What the handlers report about themselves; shared with them by value so it
// stays valid when the holder is gone.
struct Trace
{
    // Counts Load handlers that ran to their end after emitting Loaded; those that found their
    // emitter done are counted in sawDone instead.
    int finished = 0;
    int sawDone = 0;
};

// The main holder under test: Load overlaps at gates, Put publishes any given state, and two
// further events fail on purpose.
class TestBloc : public Bloc<TestEvent, TestState>
{
    Q_OBJECT
    // A face the way concrete holders will have one: a field and an invokable.
    Q_PROPERTY(int loadedId READ loadedId NOTIFY stateChanged)

public:
    TestBloc(Gates *gates, std::shared_ptr<Trace> trace, TestState initial = Idle{})
        : Bloc(std::move(initial)), m_gates(gates)
    {
        // Emits Loading, waits at gate <id>, then emits Loaded.
        on<Load>([this, trace](const Load &event, Emitter &emitter) -> QCoro::Task<void> {
            emitter(Loading{event.id});
            // The last use of this in the handler. After the wait the holder may be destroyed, so
            // the code below touches only the event, the emitter and the captured trace.
            co_await m_gates->wait(event.id);
            if (emitter.isDone()) {
                ++trace->sawDone;
                // Emitted on purpose although the emitter is done, so the tests can check that the
                // state and the signals stay unchanged.
                emitter(Loaded{event.id, QStringLiteral("late")}); // must be dropped
                co_return;
            }
            emitter(Loaded{event.id, QStringLiteral("item %1").arg(event.id)});
            ++trace->finished;
        });
        // A plain handler has no wait, so its state is published before add() returns. Tests use
        // it to set a state directly.
        on<Put>([](const Put &event, Emitter &emitter) { emitter(event.state); });
        on<FailNow>([](const FailNow &, Emitter &emitter) {
            // Published before the throw so the test can tell that a failure does not roll the
            // state back.
            emitter(Loading{-1});
            throw std::runtime_error("plain handler broke");
        });
        on<FailInTask>([this](const FailInTask &event, Emitter &emitter) -> QCoro::Task<void> {
            emitter(Loading{-2});
            // Thrown inside the coroutine but before any suspension, so the failure happens while
            // add() is still running.
            if (event.how == FailInTask::BeforeWait)
                throw std::runtime_error("broke before the wait");
            // An int is not derived from std::exception and has no what(), which leads to the
            // "unknown error" message.
            if (event.how == FailInTask::NotAnException)
                throw 42;
            // Reached for AfterWait only. The handler has no throw of its own here; the test calls
            // fail(99) and the exception comes out of this wait.
            co_await m_gates->wait(99);
        });
    }

    Q_INVOKABLE void load(int id) { add(Load{id}); }

    // Gives -1 in any state other than Loaded, because stateAs() then yields a null pointer.
    int loadedId() const
    {
        const auto *loaded = stateAs<Loaded>();
        return loaded ? loaded->id : -1;
    }

    // Public so a test can check that closing twice runs the hook once.
    int closeCalls = 0;

protected:
    void onClose() override { ++closeCalls; }

private:
    // Not owned; the test's Gates object must exist as long as handlers may start or resume.
    Gates *m_gates;
};

// A holder whose state is one class rather than a family.
struct Counter
{
    int value = 0;
    // Set while a step is under way. It takes part in the comparison, so Counter{0, true} and
    // Counter{0, false} are different states.
    bool busy = false;
    bool operator==(const Counter &) const = default;
};
struct Step
{
    int by;
};
using CounterEvent = std::variant<Step>;

namespace sample {
// Sits in a namespace so the class name tests have a qualified type to shorten.
struct Nested
{
    bool operator==(const Nested &) const = default;
};
} // namespace sample

class CounterBloc : public Bloc<CounterEvent, Counter>
{
public:
    CounterBloc() : Bloc(Counter{})
    {
        on<Step>([this](const Step &step, Emitter &emitter) -> QCoro::Task<void> {
            // Keeps the value and changes only the flag. A second step started during the first
            // emits an equal state here, which is not published.
            emitter(Counter{state().value, true});
            co_await QCoro::sleepFor(5ms);
            // Must come before the next state() call: the holder may have been deleted during the
            // sleep, and state() goes through this.
            if (emitter.isDone())
                co_return;
            // Reads the value after the wait, not one saved before it. With steps 1 and 10
            // overlapping from 0, the first to resume gives 1 and the other 11; a saved 0 would
            // lose one of them.
            emitter(Counter{state().value + step.by, false});
        });
    }
};

class TwiceBloc : public Bloc<CounterEvent, Counter>
{
public:
    TwiceBloc() : Bloc(Counter{})
    {
        on<Step>([](const Step &, Emitter &) {});
        // The duplicate registration makes the constructor throw std::logic_error.
        on<Step>([](const Step &, Emitter &) {});
    }
};

// Records each state its hook sees, and how many stateChanged signals had
// gone out by then.
class HookedBloc : public Bloc<CounterEvent, Counter>
{
public:
    HookedBloc() : Bloc(Counter{})
    {
        on<Step>([this](const Step &step, Emitter &emitter) { emitter(Counter{state().value + step.by, false}); });
        connect(this, &BlocFace::stateChanged, this, [this] { ++signalsSent; });
    }

    // hooked and signalsBefore grow together, one entry per hook call, so equal indexes describe
    // the same state change.
    QList<int> hooked;
    QList<int> signalsBefore;
    int signalsSent = 0;

protected:
    void onStateReplaced() override
    {
        // For steps 2 and 3 this records values 2 and 5 with signal counts 0 and 1: each time the
        // signal for the current state is still to come.
        hooked << state().value;
        signalsBefore << signalsSent;
    }
};

// Qt Test runs each private slot as a test, and a slot named with the suffix _data supplies the
// rows for its namesake. Each test builds its own gates and holders, so no state passes between
// them.
class TestBlocFacility : public QObject
{
    Q_OBJECT

private:
private slots:
    void overlappingHandlersPublishAsTheyFinish()
    {
        Gates gates;
        auto trace = std::make_shared<Trace>();
        TestBloc holder(&gates, trace);
        QStringList seen;
        holder.listen([&seen](const TestState &state) { seen << describe(state); });

        holder.add(Load{1});
        holder.add(Load{2});
        // The second handler started while the first one waits.
        QVERIFY(gates.isWaiting(1));
        QVERIFY(gates.isWaiting(2));
        QCOMPARE(seen, (QStringList{"Loading 1", "Loading 2"}));

        // Opened in reverse order of the events, to show that a later handler need not wait for an
        // earlier one.
        gates.open(2);
        // Published while the first handler still waits.
        QCOMPARE(describe(holder.state()), QStringLiteral("Loaded 2 item 2"));
        QVERIFY(gates.isWaiting(1));

        gates.open(1);
        QCOMPARE(seen, (QStringList{"Loading 1", "Loading 2", "Loaded 2 item 2", "Loaded 1 item 1"}));
        QCOMPARE(trace->finished, 2);
    }

    void overlappingHandlersOverTheEventLoop()
    {
        CounterBloc holder;
        QSignalSpy changes(&holder, &BlocFace::stateChanged);
        holder.add(Step{1});
        holder.add(Step{10});
        // Both handlers have run up to their sleep, and neither can resume before the event loop
        // runs in the QTRY_COMPARE below.
        QCOMPARE(holder.state(), (Counter{0, true}));
        // Each handler reads the state when it resumes, so both steps count.
        QTRY_COMPARE(holder.state(), (Counter{11, false}));
        // busy, then 1 and 11; the second busy equalled the first and was dropped.
        QCOMPARE(changes.count(), 3);
    }

    void equalStatesAreDropped_data()
    {
        QTest::addColumn<QList<TestState>>("emitted");
        QTest::addColumn<QStringList>("published");

        QTest::newRow("the initial state") << QList<TestState>{Idle{}} << QStringList{};
        QTest::newRow("the same state twice") << QList<TestState>{Loading{1}, Loading{1}} << QStringList{"Loading 1"};
        QTest::newRow("back and forth") << QList<TestState>{Loading{1}, Idle{}, Loading{1}}
                                        << QStringList{"Loading 1", "Idle", "Loading 1"};
        // Three emits give two published states: the changed text counts as a change, the repeated
        // "b" does not.
        QTest::newRow("same class, other field") << QList<TestState>{Loaded{1, "a"}, Loaded{1, "b"}, Loaded{1, "b"}}
                                                 << QStringList{"Loaded 1 a", "Loaded 1 b"};
        QTest::newRow("same field, other class")
            << QList<TestState>{Loading{3}, Loaded{3, {}}} << QStringList{"Loading 3", "Loaded 3 "};
    }

    void equalStatesAreDropped()
    {
        QFETCH(QList<TestState>, emitted);
        QFETCH(QStringList, published);

        Gates gates;
        TestBloc holder(&gates, std::make_shared<Trace>());
        // Counts signals beside the listener, so a state that reached one but not the other would
        // show up.
        QSignalSpy changes(&holder, &BlocFace::stateChanged);
        QStringList seen;
        holder.listen([&seen](const TestState &state) { seen << describe(state); });

        for (const TestState &state : emitted)
            holder.add(Put{state});

        QCOMPARE(seen, published);
        QCOMPARE(changes.count(), published.size());
    }

    // Row models update in the hook: a screen reacting to stateChanged
    // (QML handlers run before every C++ connection) must find them current.
    void theHookSeesEachNewStateBeforeTheSignal()
    {
        HookedBloc holder;
        holder.add(Step{2});
        holder.add(Step{0}); // an equal state: no hook, no signal
        holder.add(Step{3});
        QCOMPARE(holder.hooked, (QList<int>{2, 5}));
        QCOMPARE(holder.signalsBefore, (QList<int>{0, 1}));
        QCOMPARE(holder.signalsSent, 2);
    }

    void listenerSkipsTheStateItFindsAtStart()
    {
        Gates gates;
        // The holder has already moved from Loaded 7 to Loading 1 before anyone listens, so the
        // listener is tested against a current state that differs from the initial one.
        TestBloc holder(&gates, std::make_shared<Trace>(), Loaded{7, "ready"});
        holder.add(Put{Loading{1}});

        QStringList seen;
        holder.listen([&seen](const TestState &state) { seen << describe(state); });
        QCOMPARE(seen, QStringList{});

        holder.add(Put{Loading{1}}); // equal to the current state
        QCOMPARE(seen, QStringList{});

        holder.add(Put{Loaded{7, "again"}});
        QCOMPARE(seen, QStringList{"Loaded 7 again"});
    }

    void listenerNeverReceivesAnOvertakenState()
    {
        // The first listener reacts to Loading by sending an event that
        // publishes Loaded at once, inside the first delivery. The second
        // listener must then see Loaded only, not Loaded followed by the stale
        // Loading.
        Gates gates;
        TestBloc holder(&gates, std::make_shared<Trace>());
        QStringList first;
        QStringList second;
        // Must be registered before the second listener, or the second would receive Loading
        // before this one replaces it. It reacts to Loading only, so the nested delivery of Loaded
        // ends the chain.
        holder.listen([&](const TestState &state) {
            first << describe(state);
            if (std::holds_alternative<Loading>(state))
                holder.add(Put{Loaded{1, "now"}});
        });
        holder.listen([&](const TestState &state) { second << describe(state); });

        holder.add(Put{Loading{1}});

        QCOMPARE(first, (QStringList{"Loading 1", "Loaded 1 now"}));
        QCOMPARE(second, (QStringList{"Loaded 1 now"}));
        QCOMPARE(describe(holder.state()), QStringLiteral("Loaded 1 now"));
    }

    void listenerEndsWithItsContext()
    {
        Gates gates;
        TestBloc holder(&gates, std::make_shared<Trace>());
        int calls = 0;
        // On the heap because it has to end in the middle of the test, between two state changes.
        auto *context = new QObject;
        holder.listen(context, [&calls](const TestState &) { ++calls; });
        holder.add(Put{Loading{1}});
        delete context;
        holder.add(Put{Loading{2}});
        QCOMPARE(calls, 1);
    }

    void handlerFailuresAreLoggedAndTheHolderGoesOn_data()
    {
        QTest::addColumn<TestEvent>("event");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<int>("brokenGate"); // a gate to break after the event, or -1

        // The expected texts contain the unqualified class names of the holder and the event, then
        // the exception's message.
        QTest::newRow("plain handler") << TestEvent{FailNow{}}
                                       << QStringLiteral("TestBloc handler for FailNow failed: plain handler broke")
                                       << -1;
        QTest::newRow("coroutine, before its first wait")
            << TestEvent{FailInTask{FailInTask::BeforeWait}}
            << QStringLiteral("TestBloc handler for FailInTask failed: broke before the wait") << -1;
        QTest::newRow("coroutine, after a wait")
            << TestEvent{FailInTask{FailInTask::AfterWait}}
            << QStringLiteral("TestBloc handler for FailInTask failed: gate 99 broke") << 99;
        QTest::newRow("not a std::exception")
            << TestEvent{FailInTask{FailInTask::NotAnException}}
            << QStringLiteral("TestBloc handler for FailInTask failed with an unknown error") << -1;
    }

    void handlerFailuresAreLoggedAndTheHolderGoesOn()
    {
        QFETCH(TestEvent, event);
        QFETCH(QString, logged);
        QFETCH(int, brokenGate);

        Gates gates;
        TestBloc holder(&gates, std::make_shared<Trace>());
        // Set before the event because most rows log during add(). Qt Test also fails the test if
        // the announced message does not appear.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(logged));

        holder.add(event);
        // Only the row with gate 99 has a handler still waiting here; in the others the handler
        // has already failed.
        if (brokenGate >= 0)
            gates.fail(brokenGate);

        // What the handler published before it broke stays.
        QVERIFY(std::holds_alternative<Loading>(holder.state()));
        QVERIFY(!holder.isClosed());

        holder.add(Put{Loaded{5, "after"}});
        QCOMPARE(describe(holder.state()), QStringLiteral("Loaded 5 after"));
        // Load checks that coroutine handlers still start, wait and publish after the failure, as
        // the Put above does for plain ones.
        holder.add(Load{6});
        gates.open(6);
        QCOMPARE(describe(holder.state()), QStringLiteral("Loaded 6 item 6"));
    }

    void eventWithoutHandlerIsLoggedAndIgnored()
    {
        Gates gates;
        TestBloc holder(&gates, std::make_shared<Trace>());
        QSignalSpy changes(&holder, &BlocFace::stateChanged);
        QTest::ignoreMessage(QtWarningMsg, "TestBloc has no handler for Unhandled");
        holder.add(Unhandled{});
        QCOMPARE(changes.count(), 0);
        holder.add(Put{Loading{1}});
        QCOMPARE(changes.count(), 1);
    }

    void secondHandlerForAnEventIsRefused() { QVERIFY_THROWS_EXCEPTION(std::logic_error, TwiceBloc{}); }

    void eventsAfterCloseAreIgnored()
    {
        Gates gates;
        TestBloc holder(&gates, std::make_shared<Trace>());
        QSignalSpy changes(&holder, &BlocFace::stateChanged);
        QSignalSpy closed(&holder, &BlocFace::closedChanged);

        holder.close();
        // The repeated call must have no effect: the hook count and the signal count below both
        // stay at 1.
        holder.close();
        QVERIFY(holder.isClosed());
        QCOMPARE(holder.closeCalls, 1);
        QCOMPARE(closed.count(), 1);

        holder.add(Put{Loading{1}});
        holder.add(Load{2});
        QVERIFY(!gates.isWaiting(2)); // the handler never started
        QVERIFY(std::holds_alternative<Idle>(holder.state()));
        QCOMPARE(changes.count(), 0);
    }

    void handlerFinishingAfterCloseEmitsNothing()
    {
        Gates gates;
        auto trace = std::make_shared<Trace>();
        TestBloc holder(&gates, trace);
        holder.add(Load{1});
        // Created after the Load event, so the signal for Loading 1 is not counted and the
        // expected number is 0.
        QSignalSpy changes(&holder, &BlocFace::stateChanged);

        holder.close();
        gates.open(1);

        QCOMPARE(trace->sawDone, 1);
        QCOMPARE(describe(holder.state()), QStringLiteral("Loading 1"));
        QCOMPARE(changes.count(), 0);
    }

    void handlerFinishingAfterTheHolderIsGone()
    {
        Gates gates;
        auto trace = std::make_shared<Trace>();
        // Deleted by hand while both handlers are suspended; gates and trace are locals of the
        // test and remain for the resumed handlers.
        auto *holder = new TestBloc(&gates, trace);
        holder->add(Load{1});
        holder->add(Load{2});
        delete holder;

        // Both handlers resume into a destroyed holder; their emitters and
        // captures are still valid and every emit is dropped.
        gates.open(2);
        gates.open(1);
        QCOMPARE(trace->sawDone, 2);
        QCOMPARE(trace->finished, 0);
    }

    void handlerResumedByTheEventLoopAfterTheHolderIsGone()
    {
        auto *holder = new CounterBloc;
        QPointer<CounterBloc> watch(holder);
        holder->add(Step{1});
        delete holder;
        // Confirms that the holder is really gone while its handler's 5 ms sleep is still pending.
        QVERIFY(watch.isNull());
        // The timer inside the handler fires after this; nothing must break.
        QTest::qWait(30);
    }

    void stateNameAndIndexFollowTheState()
    {
        Gates gates;
        TestBloc holder(&gates, std::make_shared<Trace>());
        QCOMPARE(holder.stateName(), QStringLiteral("Idle"));
        QCOMPARE(holder.stateIndex(), 0);

        QSignalSpy changes(&holder, &BlocFace::stateChanged);
        holder.load(3);
        // Only Loading has been published so far; the handler waits at gate 3 until it is opened
        // below.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(holder.stateName(), QStringLiteral("Loading"));
        QCOMPARE(holder.stateIndex(), 1);
        gates.open(3);
        QCOMPARE(holder.stateName(), QStringLiteral("Loaded"));
        QCOMPARE(holder.stateIndex(), 2);
        QCOMPARE(holder.property("loadedId").toInt(), 3);
        // The direct meta-object parent is BlocFace: the Bloc template in between has no
        // meta-object of its own, since moc does not support class templates.
        QCOMPARE(QString::fromLatin1(holder.metaObject()->superClass()->className()), QStringLiteral("BlocFace"));

        CounterBloc counter;
        QCOMPARE(counter.stateName(), QStringLiteral("Counter"));
        // A state that is a single class, not a variant, reports index 0.
        QCOMPARE(counter.stateIndex(), 0);
    }

    void classNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Counter"
                               << "Counter";
        QTest::newRow("namespaced") << "a::b::Loaded"
                                    << "Loaded";
        // Only the qualifier before the template's own name is cut. Searching for the last "::" in
        // the whole text would leave "Other>" instead.
        QTest::newRow("template arguments keep theirs") << "a::Box<b::Item, c::d::Other>"
                                                        << "Box<b::Item, c::d::Other>";
        QTest::newRow("empty") << ""
                               << "";
    }

    void classNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(type_name::unqualified(name), expected);
    }

    void classNameOfValues()
    {
        QCOMPARE(type_name::className<sample::Nested>(), QStringLiteral("Nested"));
        QCOMPARE(type_name::classNameOf(TestState{Loaded{}}), QStringLiteral("Loaded"));
        // The name follows the alternative held at run time, not the variant type.
        QCOMPARE(type_name::classNameOf(std::variant<Idle, sample::Nested>{sample::Nested{}}),
                 QStringLiteral("Nested"));
        QCOMPARE(type_name::classNameOf(Counter{}), QStringLiteral("Counter"));
    }
};

// Creates a QCoreApplication, which the timer tests need for their event loop, without requiring a
// display.
QTEST_GUILESS_MAIN(TestBlocFacility)
#include "tst_bloc.moc"
