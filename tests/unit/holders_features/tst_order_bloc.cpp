// OrderBloc against a fake order repository: the states each handler
// publishes, on success and on failure, and how overlapping list requests end.
#include "fake_feature_repositories.h"
#include "holder_states.h"
#include "presentation/holders/order/order_bloc.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <any>
#include <coroutine>
#include <deque>
#include <memory>

using namespace fakes;

// Qt Test stores a data column as a QVariant, so each type named in addColumn and QFETCH has to be
// known to the metatype system. A new column of another Outcome list needs its own line here.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(QList<fakes::Outcome<QList<OrderModel>>>)
Q_DECLARE_METATYPE(QList<fakes::Outcome<QString>>)
Q_DECLARE_METATYPE(QList<fakes::Outcome<CheckoutResponse>>)
Q_DECLARE_METATYPE(QList<fakes::Outcome<QList<PaymentMethodModel>>>)

namespace {

// Only the trade number is set. The remaining fields keep their defaults, so two orders built here
// differ only by that number.
OrderModel order(const QString &tradeNo)
{
    OrderModel model;
    model.tradeNo = tradeNo;
    return model;
}

// Numbers run from 1, so orders("A", 3) holds A1, A2 and A3. A count of 0 gives an empty list. Two
// calls with the same arguments give the same trade numbers, which is how the tests write their
// expected rows.
QList<OrderModel> orders(const QString &prefix, int count)
{
    QList<OrderModel> list;
    for (int i = 1; i <= count; ++i)
        list << order(prefix + QString::number(i));
    return list;
}

// An order without a trade number yields an empty string instead of being skipped, so the result
// has one entry for each order and a comparison also checks the length.
QStringList tradeNos(const QList<OrderModel> &list)
{
    QStringList names;
    for (const OrderModel &model : list)
        names << model.tradeNo.value_or(QString());
    return names;
}

// One scripted checkout (built step by step: a braced list of these
// variants trips a false uninitialised-use warning in GCC 12).
QList<Outcome<CheckoutResponse>> checkoutScript(const Outcome<CheckoutResponse> &outcome)
{
    QList<Outcome<CheckoutResponse>> script;
    script.append(outcome);
    return script;
}

// The last field set to false asks for a list that replaces the one shown; morePage() sets it to
// true to append. Passing no status means all orders.
OrderListRequested firstPage(std::optional<int> status = std::nullopt)
{
    return OrderListRequested{status, 1, false};
}

// The status has to be that of the list on screen. A request for more under another filter is
// ignored, as one row of loadMoreIgnoredWithoutMoreToLoad shows.
OrderListRequested morePage(int page, std::optional<int> status = std::nullopt)
{
    return OrderListRequested{status, page, true};
}

// The repository's name of a list call.
QString listCall(int page, std::optional<int> status)
{
    // The test is whether a status is present, not whether it is nonzero: listCall(1, 0) gives
    // "getOrderList(1, 0)", while listCall(1, std::nullopt) gives "getOrderList(1, all)". The text
    // has to match what FakeOrderRepository logs as well, since tests compare both.
    return QStringLiteral("getOrderList(%1, %2)")
        .arg(page)
        .arg(status ? QString::number(*status) : QStringLiteral("all"));
}

PaymentMethodModel cardMethod()
{
    PaymentMethodModel card;
    card.id = 3;
    card.name = QStringLiteral("Card");
    return card;
}

// An order repository whose calls wait until the test answers them, each
// with a reply of its own and in the order the test chooses. A call is named
// by its text ("getOrderList(1, 0)"); of several waiting calls of one name
// the oldest is answered, or the newest when asked.
class AnsweredOrderRepository : public OrderRepository
{
public:
    // The choice matters only when several calls with the same text wait at once, as after a
    // cancellation, when two reloads of one filter are under way.
    enum Which { Oldest, Newest };

    // The log of calls made, in order. Answering a call leaves it here, while m_waiting loses it,
    // so a test can tell calls made from calls still open.
    QStringList calls;

    QCoro::Task<QList<OrderModel>> getOrderList(int page, std::optional<int> status) override
    {
        // The overrides that simply return held() are not coroutines themselves. A QCoro task
        // starts running when it is created, so the call is already logged and waiting when this
        // returns to the holder.
        return held<QList<OrderModel>>(listCall(page, status));
    }
    QCoro::Task<QString> createOrder(qint64 planId, QString period, std::optional<QString>) override
    {
        // The coupon is left out of the name, so this repository cannot tell a call with a coupon
        // from one without. The create tests use FakeOrderRepository, which does log it.
        return held<QString>(QStringLiteral("createOrder(%1, %2)").arg(planId).arg(period));
    }
    QCoro::Task<CheckoutResponse> checkout(QString tradeNo, QString method) override
    {
        // The method stands in quotes so that an empty one stays visible. The two-argument form of
        // arg() fills both places in one pass, so a percent sign in the trade number is not taken
        // for a placeholder.
        return held<CheckoutResponse>(QStringLiteral("checkout(%1, \"%2\")").arg(tradeNo, method));
    }
    QCoro::Task<> cancelOrder(QString tradeNo) override
    {
        // The reply has no value, but held() needs a type to unpack, so Done stands in and is
        // dropped here. The test ends the call with answer(..., Done{}).
        co_await held<Done>(QStringLiteral("cancelOrder(%1)").arg(tradeNo));
    }
    QCoro::Task<QList<PaymentMethodModel>> getPaymentMethods() override
    {
        return held<QList<PaymentMethodModel>>(QStringLiteral("getPaymentMethods()"));
    }

    // Counts the calls of this name that are still unanswered; answered and failed ones have left
    // the queue. Use `calls` to count the requests made in total.
    int waiting(const QString &call) const
    {
        return int(std::count_if(m_waiting.begin(), m_waiting.end(),
                                 [&call](const std::shared_ptr<Held> &held) { return held->call == call; }));
    }

    // Ends the call with `value`; the holder goes on at once, in this call.
    template <typename T>
    void answer(const QString &call, T value, Which which = Oldest)
    {
        // The entry leaves the queue before the holder resumes, because the resumed code may make
        // a new call with the same text. The local pointer also keeps the entry alive while the
        // coroutine that waited on it finishes.
        const std::shared_ptr<Held> held = take(call, which);
        // The value has to be in place before resume(), since held() reads it as soon as it runs
        // again. Its type must be exactly the reply type of the call: a mismatch compiles, but
        // std::any_cast throws at run time.
        held->value = std::move(value);
        held->handle.resume();
    }

    // Works as answer() does, but the resumed call throws RemoteException with this message, so
    // the holder meets it as a failed repository call at its own co_await.
    void fail(const QString &call, const QString &message, Which which = Oldest)
    {
        const std::shared_ptr<Held> held = take(call, which);
        held->failure = message;
        held->handle.resume();
    }

private:
    // One open call. It is shared between the queue, the coroutine that waits and, for a moment,
    // the answer() or fail() that ends it, so none of them can pull it away from another.
    struct Held
    {
        QString call;
        // Set by Wait::await_suspend when the call suspends, which happens before the repository
        // method returns. It may be resumed once, which take() ensures by removing the entry.
        std::coroutine_handle<> handle;
        // Type-erased, because a single queue holds calls with different reply types.
        std::any value;
        // When this is set the call throws and `value` is not looked at, so fail() need not
        // provide one.
        std::optional<QString> failure;
    };
    // Holds a plain pointer: GCC 12 may destroy a co_await operand with a
    // destructor twice.
    struct Wait
    {
        // Not owned. The `waiting` pointer in the frame of held() keeps the target alive across
        // the suspension.
        Held *held;
        // Returning false makes the call suspend every time, so no reply can land before the test
        // gives it.
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { held->handle = handle; }
        void await_resume() const noexcept {}
    };

    // The path shared by the five repository methods: log the call, queue it, suspend, and once
    // resumed throw the failure or return the value. The name is taken by value because a
    // coroutine keeps a copy of such a parameter in its frame, whereas a reference to the caller's
    // temporary could dangle after the suspension.
    template <typename T>
    QCoro::Task<T> held(QString call)
    {
        calls << call;
        auto waiting = std::make_shared<Held>();
        waiting->call = call;
        // Queued before the co_await, so the test finds the call once control is back in its
        // hands. Appending at the end keeps the queue ordered from oldest to newest, which take()
        // relies on.
        m_waiting.push_back(waiting);
        co_await Wait{waiting.get()};
        if (waiting->failure)
            throw RemoteException(*waiting->failure);
        // T has to match the stored type exactly. No conversion takes place, so an int would not
        // be accepted where a QString is expected.
        co_return std::any_cast<T>(waiting->value);
    }

    // Removes one matching call from the queue and hands it over, so the same call cannot be
    // answered twice. With no match it throws, which makes a misspelt call name or a request that
    // was not made stop the test instead of passing unnoticed.
    std::shared_ptr<Held> take(const QString &call, Which which)
    {
        auto matches = [&call](const std::shared_ptr<Held> &held) { return held->call == call; };
        std::shared_ptr<Held> found;
        if (which == Oldest) {
            const auto it = std::find_if(m_waiting.begin(), m_waiting.end(), matches);
            if (it != m_waiting.end()) {
                // The pointer is copied out first, because erase() destroys the element and
                // invalidates the iterator.
                found = *it;
                m_waiting.erase(it);
            }
        } else {
            const auto it = std::find_if(m_waiting.rbegin(), m_waiting.rend(), matches);
            if (it != m_waiting.rend()) {
                found = *it;
                // A reverse iterator's base() lies one place behind the element it refers to, so
                // it has to be moved on by one before it is converted. With three waiting calls
                // and the match at index 2, it.base() is the end of the queue, while
                // std::next(it).base() is index 2, the element to erase.
                m_waiting.erase(std::next(it).base());
            }
        }
        if (!found)
            throw std::logic_error("no call waits as " + call.toStdString());
        return found;
    }

    // Open calls only, oldest at the front. Calls with different names share the queue and are
    // told apart by their text.
    std::deque<std::shared_ptr<Held>> m_waiting;
};

// The orders tab's part in a cancellation: on the success state it asks for
// page 1 of the filter its chips show, which is the holder's listed filter.
void reloadOnCancelled(OrderBloc &holder)
{
    // The listener runs while the cancelled state is being published, so its request is already
    // made when the answer() that ended the cancellation returns. It keeps a reference to the
    // holder, which therefore has to outlive any further state it publishes.
    holder.listen([&holder](const OrderState &state) {
        if (std::holds_alternative<OrderCancelled>(state))
            holder.requestOrderList(holder.listFilter(), 1, false);
    });
}

} // namespace

// Qt Test runs each slot as a test, and a slot named with the suffix _data fills the table that
// its partner runs through once for each row. No event loop is spun anywhere: the handlers run as
// plain calls up to the first reply that is held back, so states can be checked straight after
// add(), release() or answer(). Tests with FakeOrderRepository script their replies in advance;
// those with AnsweredOrderRepository choose the order in which overlapping replies land.
class TestOrderBloc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listPage_data()
    {
        // Column names and types have to match the QFETCH lines in listPage(), and the values in a
        // row have to follow the order of the columns. Qt Test checks this while running, not
        // while compiling.
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<QList<Outcome<QList<OrderModel>>>>("script");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("hasMore");
        // An empty message marks a row that is expected to succeed; listPage() picks its checks by
        // it. In the failure row `shown` and `hasMore` are only fillers.
        QTest::addColumn<QString>("message");

        using Script = QList<Outcome<QList<OrderModel>>>;
        const QStringList loaded{"OrderLoading", "OrderListLoaded"};
        // The boundary lies at ten rows: ten count as a full page and promise more, nine do not.
        // Only the length of the reply decides, so a list that ends on exactly ten still offers
        // another page.
        QTest::newRow("a full page has more") << std::optional<int>() << Script{orders("A", 10)} << loaded
                                              << "getOrderList(1, all)" << 10 << true << QString();
        QTest::newRow("a short page is the last") << std::optional<int>() << Script{orders("A", 9)} << loaded
                                                  << "getOrderList(1, all)" << 9 << false << QString();
        // The script holds one reply that is an empty list. That differs from an empty script,
        // which would leave the call without a reply.
        QTest::newRow("no orders") << std::optional<int>() << Script{QList<OrderModel>()} << loaded
                                   << "getOrderList(1, all)" << 0 << false << QString();
        // Status 0 is a real filter and must reach the repository as 0, not as "all". A handler
        // that tested the number instead of the optional would fail this row.
        QTest::newRow("pending filter") << std::optional<int>(0) << Script{orders("P", 3)} << loaded
                                        << "getOrderList(1, 0)" << 3 << false << QString();
        QTest::newRow("failure") << std::optional<int>() << Script{Failure{"errorNetworkConnection"}}
                                 << QStringList{"OrderLoading", "OrderError"} << "getOrderList(1, all)" << 0 << false
                                 << "errorNetworkConnection";
    }

    void listPage()
    {
        QFETCH(std::optional<int>, status);
        QFETCH(QList<Outcome<QList<OrderModel>>>, script);
        QFETCH(QStringList, kinds);
        QFETCH(QString, call);
        QFETCH(int, shown);
        QFETCH(bool, hasMore);
        QFETCH(QString, message);

        // The test and the holder share the repository, so the calls can still be read after the
        // holder has used it.
        auto repository = std::make_shared<FakeOrderRepository>();
        repository->orderPages = script;
        OrderBloc holder(repository);
        // Attached before the request, because OrderLoading is published inside add() and a later
        // recorder would miss it.
        Recorder log(holder);
        QSignalSpy changed(&holder, &BlocFace::stateChanged);

        holder.add(firstPage(status));

        QCOMPARE(log.kinds(), kinds);
        // One change signal for each published state, so QML bindings refresh neither too seldom
        // nor twice.
        QCOMPARE(changed.count(), kinds.size());
        QCOMPARE(repository->calls, QStringList{call});
        if (message.isEmpty()) {
            const auto *loaded = holder.stateAs<OrderListLoaded>();
            // A failed QVERIFY returns from the test function, which is what makes the
            // dereferences below valid. stateAs gives a null pointer when another state is
            // current.
            QVERIFY(loaded);
            QCOMPARE(loaded->orders.size(), shown);
            QCOMPARE(loaded->page, 1);
            QCOMPARE(loaded->hasMore, hasMore);
            QCOMPARE(loaded->status, status);
            // The same facts are checked twice: in the state, as C++ code sees them, and on the
            // holder's own properties and row model.
            QCOMPARE(holder.orders()->count(), shown);
            QCOMPARE(holder.hasMore(), hasMore);
        } else {
            QCOMPARE(holder.stateName(), QStringLiteral("OrderError"));
            QCOMPARE(holder.message(), message);
        }
    }

    void loadMore_data()
    {
        QTest::addColumn<QList<Outcome<QList<OrderModel>>>>("script");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("hasMore");

        using Script = QList<Outcome<QList<OrderModel>>>;
        const QStringList loaded{"OrderLoadingMore", "OrderListLoaded"};
        // The expected order is the old rows followed by the new page: A1 to A10, then B1 to B10
        // or B1 to B3.
        QStringList twenty = tradeNos(orders("A", 10)) + tradeNos(orders("B", 10));
        QStringList thirteen = tradeNos(orders("A", 10)) + tradeNos(orders("B", 3));
        QTest::newRow("another full page") << Script{orders("B", 10)} << loaded << twenty << true;
        QTest::newRow("a last short page") << Script{orders("B", 3)} << loaded << thirteen << false;
        // This is how a list of exactly ten orders ends: page 1 looked full, page 2 comes back
        // empty, the ten rows stay and hasMore turns false.
        QTest::newRow("an empty page") << Script{QList<OrderModel>()} << loaded << tradeNos(orders("A", 10)) << false;
        // The last two values are not read in this row, because loadMore() checks only the message
        // when no list is loaded.
        QTest::newRow("failure replaces the list")
            << Script{Failure{"errorServer"}} << QStringList{"OrderLoadingMore", "OrderError"} << QStringList()
            << false;
    }

    void loadMore()
    {
        QFETCH(QList<Outcome<QList<OrderModel>>>, script);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, shown);
        QFETCH(bool, hasMore);

        auto repository = std::make_shared<FakeOrderRepository>();
        repository->orderPages = {orders("A", 10)};
        // Replies are used up in order: the ten A orders answer page 1 and the row's script
        // answers page 2.
        repository->orderPages += script;
        OrderBloc holder(repository);
        holder.add(firstPage());
        // Attached after page 1, so the expected kinds start with the state of the further page.
        Recorder log(holder);
        // The gate is closed only now. Closed earlier, it would hold back page 1, and the request
        // for page 2 would be ignored because no list is shown yet.
        repository->gates.hold(QStringLiteral("getOrderList"));

        holder.add(morePage(2));
        // The orders shown so far stay visible while the page loads.
        QCOMPARE(log.kinds(), QStringList{"OrderLoadingMore"});
        // Dereferenced without a check of its own; the comparison of the recorded kinds above has
        // already ended the test if the state is another one.
        QCOMPARE(tradeNos(holder.stateAs<OrderLoadingMore>()->orders), tradeNos(orders("A", 10)));
        QCOMPARE(holder.orders()->count(), 10);
        // Opening the gate lets the waiting call finish at once, so the final state is there on
        // the next line.
        repository->gates.release(QStringLiteral("getOrderList"));

        QCOMPARE(log.kinds(), kinds);
        QCOMPARE(repository->calls.last(), QStringLiteral("getOrderList(2, all)"));
        if (const auto *loaded = holder.stateAs<OrderListLoaded>()) {
            QCOMPARE(tradeNos(loaded->orders), shown);
            QCOMPARE(loaded->page, 2);
            QCOMPARE(loaded->hasMore, hasMore);
        } else {
            QCOMPARE(holder.message(), QStringLiteral("errorServer"));
        }
    }

    // A request for more is taken only while a list with more is shown.
    void loadMoreIgnoredWithoutMoreToLoad_data()
    {
        // `before` scripts the first page; an empty script means that no first page is requested
        // at all. `asked` is the filter of the request that should be ignored.
        QTest::addColumn<QList<Outcome<QList<OrderModel>>>>("before");
        QTest::addColumn<bool>("pageStillLoading");
        QTest::addColumn<QString>("shownKind");
        QTest::addColumn<std::optional<int>>("asked");

        using Script = QList<Outcome<QList<OrderModel>>>;
        const std::optional<int> all;
        QTest::newRow("nothing loaded yet") << Script{} << false << "OrderInitial" << all;
        QTest::newRow("the last page is shown") << Script{orders("A", 4)} << false << "OrderListLoaded" << all;
        QTest::newRow("an error is shown") << Script{Failure{"errorServer"}} << false << "OrderError" << all;
        QTest::newRow("a further page is loading") << Script{orders("A", 10)} << true << "OrderLoadingMore" << all;
        // Pages of two filters are never joined.
        QTest::newRow("a list of another filter")
            << Script{orders("A", 10)} << false << "OrderListLoaded" << std::optional<int>(0);
    }

    void loadMoreIgnoredWithoutMoreToLoad()
    {
        QFETCH(QList<Outcome<QList<OrderModel>>>, before);
        QFETCH(bool, pageStillLoading);
        QFETCH(QString, shownKind);
        QFETCH(std::optional<int>, asked);

        auto repository = std::make_shared<FakeOrderRepository>();
        repository->orderPages = before;
        OrderBloc holder(repository);
        if (!before.isEmpty())
            holder.add(firstPage());
        if (pageStillLoading) {
            // The gate stays closed until the test ends, which keeps the holder in
            // OrderLoadingMore while the next request comes in.
            repository->gates.hold(QStringLiteral("getOrderList"));
            holder.add(morePage(2));
        }
        // Taken after the setup calls, so the comparison below fails if the ignored request
        // reaches the repository.
        const QStringList callsBefore = repository->calls;
        Recorder log(holder);

        holder.add(morePage(3, asked));

        QCOMPARE(holder.stateName(), shownKind);
        QCOMPARE(log.kinds(), QStringList());
        QCOMPARE(repository->calls, callsBefore);
        // An ignored request must not move the listed filter either. In the last row 0 is asked
        // for while all orders are shown, and the filter has to stay at all; otherwise a later
        // reload would fetch the wrong list.
        QCOMPARE(holder.listFilter(), int(OrderBloc::AllOrders));
    }

    // The list shown is the reply to the newest list request, whatever the
    // order the replies land in: asking for the pending orders while the
    // first page of all (the screen's first open) or a further page of all
    // is under way shows the pending list, never the older reply, and the
    // listed filter moves as the request is made.
    void chipSwitchedWhileAListLoads_data()
    {
        QTest::addColumn<bool>("furtherPage");
        QTest::addColumn<bool>("olderLandsLast");
        QTest::newRow("first page, older reply first") << false << false;
        QTest::newRow("first page, older reply last") << false << true;
        QTest::newRow("further page, older reply first") << true << false;
        QTest::newRow("further page, older reply last") << true << true;
    }

    void chipSwitchedWhileAListLoads()
    {
        QFETCH(bool, furtherPage);
        QFETCH(bool, olderLandsLast);

        // Two list calls have to be open at once and end in either order, which replies scripted
        // in advance cannot express.
        auto repository = std::make_shared<AnsweredOrderRepository>();
        OrderBloc holder(repository);
        holder.add(firstPage());
        // Names the request that will be overtaken: page 1 of all orders, or page 2 once the block
        // below has replaced it.
        QString older = listCall(1, std::nullopt);
        if (furtherPage) {
            // Page 1 has to be full, since ten rows are what makes the holder accept the request
            // for page 2.
            repository->answer(older, orders("A", 10));
            holder.add(morePage(2));
            older = listCall(2, std::nullopt);
        }
        Recorder log(holder);
        QSignalSpy filterMoves(&holder, &OrderBloc::listFilterChanged);

        holder.requestOrderList(OrderBloc::PendingOrders, 1, false);
        // Checked before any reply has landed: the filter moves with the request, not with its
        // result.
        QCOMPARE(holder.listFilter(), int(OrderBloc::PendingOrders));
        QCOMPARE(filterMoves.count(), 1);
        QCOMPARE(holder.stateName(), QStringLiteral("OrderLoading"));
        // The old rows go at the switch. In the further page case ten orders were shown until now,
        // and they must not appear under the new filter while it loads.
        QCOMPARE(holder.orders()->count(), 0);

        // PendingOrders reaches the repository as status 0, so this name differs from `older` and
        // the two open calls can be answered separately.
        const QString pending = listCall(1, 0);
        if (olderLandsLast) {
            repository->answer(pending, orders("P", 2));
            repository->answer(older, orders("B", 10));
        } else {
            repository->answer(older, orders("B", 10));
            // The overtaken reply has landed and changed nothing: no rows, and still the loading
            // state of the newer request.
            QCOMPARE(holder.stateName(), QStringLiteral("OrderLoading"));
            QCOMPARE(holder.orders()->count(), 0);
            repository->answer(pending, orders("P", 2));
        }

        const auto *shown = holder.stateAs<OrderListLoaded>();
        QVERIFY(shown);
        QCOMPARE(tradeNos(shown->orders), tradeNos(orders("P", 2)));
        QCOMPARE(shown->page, 1);
        QCOMPARE(shown->status, std::optional<int>(0));
        QCOMPARE(holder.statusFilter(), int(OrderBloc::PendingOrders));
        // Exactly one list was published since the recorder was attached. This also catches an
        // older reply that shows briefly and is then replaced, which the checks of the final state
        // would miss.
        QCOMPARE(log.kinds().count(QStringLiteral("OrderListLoaded")), 1);
    }

    // A cancellation under a filter: the screen reloads the filter its
    // chips show and the holder reloads the filter listed when the
    // cancellation ends, so both ask for the same list (no list of all
    // orders lands under "Pending"), and the newest reply is the one shown
    // whichever lands last. A screen without a filter keeps getting all
    // orders; a filter switched while the cancellation runs is the one
    // reloaded.
    void cancelReloadsTheListedFilter_data()
    {
        // `shown` is the filter before the cancellation and `reloaded` the one expected after it.
        // `reloads` counts the list requests made after the first one, all for the same filter and
        // all still open when the replies begin.
        QTest::addColumn<std::optional<int>>("shown");
        QTest::addColumn<bool>("switchToAll");
        QTest::addColumn<bool>("newestLandsLast");
        QTest::addColumn<std::optional<int>>("reloaded");
        QTest::addColumn<int>("reloads");

        const std::optional<int> all;
        const std::optional<int> pending(0);
        QTest::newRow("pending, newest reply last") << pending << false << true << pending << 2;
        QTest::newRow("pending, newest reply first") << pending << false << false << pending << 2;
        QTest::newRow("all orders") << all << false << true << all << 2;
        // The chip's own request, then both reloads.
        QTest::newRow("switched to all while cancelling") << pending << true << false << all << 3;
    }

    void cancelReloadsTheListedFilter()
    {
        QFETCH(std::optional<int>, shown);
        QFETCH(bool, switchToAll);
        QFETCH(bool, newestLandsLast);
        QFETCH(std::optional<int>, reloaded);
        QFETCH(int, reloads);

        auto repository = std::make_shared<AnsweredOrderRepository>();
        OrderBloc holder(repository);
        holder.add(firstPage(shown));
        repository->answer(listCall(1, shown), orders("S", 3));
        // Attached once the first list has landed, as a tab already on screen would be.
        reloadOnCancelled(holder);

        holder.cancelOrder(QStringLiteral("S1"));
        // The chip is switched while the cancellation is still open, so the reload has to read the
        // filter when the cancellation ends and not when it began.
        if (switchToAll)
            holder.requestOrderList(OrderBloc::AllOrders, 1, false);
        // Ending the cancellation runs the whole chain inside this call: the cancelled state is
        // published, the listener asks for its list and the holder asks for its own. Both requests
        // wait when it returns.
        repository->answer(QStringLiteral("cancelOrder(S1)"), Done{});

        const QString reload = listCall(1, reloaded);
        QCOMPARE(repository->waiting(reload), reloads);
        // The line above counts only calls for the expected filter. This one counts every list
        // call, the first load included, so a stray reload of another filter would raise the total
        // and fail here.
        QCOMPARE(repository->calls.filter(QStringLiteral("getOrderList")).size(), 1 + reloads);
        QCOMPARE(holder.listFilter(), reloaded.value_or(OrderBloc::AllOrders));

        if (newestLandsLast) {
            // Answers all but the newest request, oldest first: one pass with two reloads, two
            // passes with three. After each the holder must still be loading, because a newer
            // request is open.
            for (int older = 1; older < reloads; ++older) {
                repository->answer(reload, orders("X", 1));
                QCOMPARE(holder.stateName(), QStringLiteral("OrderLoading"));
            }
            repository->answer(reload, orders("N", 2));
        } else {
            repository->answer(reload, orders("N", 2), AnsweredOrderRepository::Newest);
            // The overtaken requests end in failure here, so the test also shows that a late error
            // does not replace the list already on screen.
            for (int older = 1; older < reloads; ++older)
                repository->fail(reload, QStringLiteral("errorServer"));
        }

        const auto *list = holder.stateAs<OrderListLoaded>();
        QVERIFY(list);
        QCOMPARE(tradeNos(list->orders), tradeNos(orders("N", 2)));
        QCOMPARE(list->status, reloaded);
        QCOMPARE(holder.statusFilter(), reloaded.value_or(OrderBloc::AllOrders));
    }

    // A payment sheet opened over a list still loading (a first page, or a
    // further page while the list stays visible): the list's reply, landing
    // before or after the methods, never replaces the methods the sheet
    // shows, and the rows shown under the sheet stay as they were (an empty
    // further page once emptied the pending list). Dismissing the sheet
    // asks for the list again, which comes back.
    void paymentSheetOverALoadingList_data()
    {
        QTest::addColumn<bool>("furtherPage");
        QTest::addColumn<bool>("listLandsFirst");
        QTest::newRow("first page lands first") << false << true;
        QTest::newRow("first page lands last") << false << false;
        QTest::newRow("further page lands first") << true << true;
        QTest::newRow("further page lands last") << true << false;
    }

    void paymentSheetOverALoadingList()
    {
        QFETCH(bool, furtherPage);
        QFETCH(bool, listLandsFirst);

        const std::optional<int> pending(0);
        auto repository = std::make_shared<AnsweredOrderRepository>();
        OrderBloc holder(repository);
        holder.add(firstPage(pending));
        QString list = listCall(1, pending);
        // With a first page still loading there are no rows to keep, so 0 is expected. With a
        // further page loading, the ten rows of page 1 must remain.
        int rowsUnderSheet = 0;
        if (furtherPage) {
            repository->answer(list, orders("P", 10));
            holder.add(morePage(2, pending));
            QCOMPARE(holder.stateName(), QStringLiteral("OrderLoadingMore"));
            list = listCall(2, pending);
            rowsUnderSheet = 10;
        }
        Recorder log(holder);

        holder.requestPaymentMethods(QStringLiteral("P1"));
        const QString methods = QStringLiteral("getPaymentMethods()");
        if (listLandsFirst) {
            // An empty reply is the telling case: if the holder applied it, the rows under the
            // sheet could vanish. The state stays OrderLoading, which now belongs to the request
            // for methods.
            repository->answer(list, QList<OrderModel>());
            QCOMPARE(holder.stateName(), QStringLiteral("OrderLoading"));
            repository->answer(methods, QList<PaymentMethodModel>{cardMethod()});
        } else {
            repository->answer(methods, QList<PaymentMethodModel>{cardMethod()});
            repository->answer(list, QList<OrderModel>());
        }

        // No list was ever published over the sheet's states.
        QCOMPARE(log.kinds().last(), QStringLiteral("PaymentMethodsLoaded"));
        // Looking only at the last state would miss a list that was published and then covered by
        // the methods, so the whole record is searched.
        QVERIFY(!log.kinds().contains(QStringLiteral("OrderListLoaded")));
        QCOMPARE(holder.methods()->count(), 1);
        QCOMPARE(holder.orders()->count(), rowsUnderSheet);
        QCOMPARE(holder.statusFilter(), int(OrderBloc::PendingOrders));

        // Dismissed: the screen asks for its list again.
        holder.requestOrderList(holder.listFilter(), 1, false);
        // In the first page rows an earlier call had this same name, but it has been answered by
        // now, so the only one waiting is the new request.
        repository->answer(listCall(1, pending), orders("P", 4));
        QCOMPARE(holder.stateName(), QStringLiteral("OrderListLoaded"));
        QCOMPARE(holder.orders()->count(), 4);
    }

    // Methods that land after the list was asked for again (the sheet was
    // dismissed while they loaded) never replace that list; the outcome of
    // a checkout is shown whenever it lands, and the rows stay under it.
    void lateRepliesAfterTheSheetWent()
    {
        auto repository = std::make_shared<AnsweredOrderRepository>();
        OrderBloc holder(repository);
        holder.add(firstPage());
        repository->answer(listCall(1, std::nullopt), orders("A", 3));

        holder.requestPaymentMethods(QStringLiteral("A1"));
        // This list request is newer than the one for methods, and it is what makes the methods
        // out of date when they land below.
        holder.requestOrderList(OrderBloc::AllOrders, 1, false);
        repository->answer(listCall(1, std::nullopt), orders("A", 3));
        repository->answer(QStringLiteral("getPaymentMethods()"), QList<PaymentMethodModel>{cardMethod()});
        QCOMPARE(holder.stateName(), QStringLiteral("OrderListLoaded"));
        // The dropped reply must not fill the methods model behind the list either, not merely
        // leave the state alone.
        QCOMPARE(holder.methods()->count(), 0);

        // A failure that lands late is dropped the same way.
        holder.requestPaymentMethods(QStringLiteral("A1"));
        holder.requestOrderList(OrderBloc::AllOrders, 1, false);
        repository->answer(listCall(1, std::nullopt), orders("A", 3));
        repository->fail(QStringLiteral("getPaymentMethods()"), QStringLiteral("errorServer"));
        QCOMPARE(holder.stateName(), QStringLiteral("OrderListLoaded"));

        holder.checkout(QStringLiteral("A1"), QStringLiteral("3"));
        QCOMPARE(holder.orders()->count(), 3); // the rows stay under the checkout
        // The same situation as with the methods above, a list asked for while another call is
        // open, but the opposite outcome is expected: a checkout result still has to be shown.
        holder.requestOrderList(OrderBloc::AllOrders, 1, false);
        repository->answer(QStringLiteral("checkout(A1, \"3\")"),
                           CheckoutResponse{QStringLiteral("1"), QStringLiteral("https://pay.example/A1")});
        QCOMPARE(holder.checkoutData(), QStringLiteral("https://pay.example/A1"));
        // The list asked for after the checkout started is still newer.
        repository->answer(listCall(1, std::nullopt), orders("A", 2));
        // The checkout result did not cancel the open list request. Its reply lands afterwards,
        // takes over the state and brings the rows from three to two.
        QCOMPARE(holder.stateName(), QStringLiteral("OrderListLoaded"));
        QCOMPARE(holder.orders()->count(), 2);
    }

    // The rows follow the holder's lists in place: a further page inserts
    // rows, a changed order changes its row, a shorter list of the same
    // orders removes rows, another list resets the model.
    void rowsChangeInPlace()
    {
        // The model is tested by itself, without a holder, because the signals of each step have
        // to be counted one by one. The counts add up over the whole test.
        OrderListModel rows;
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        QSignalSpy counts(&rows, &OrderListModel::countChanged);

        rows.show(orders("A", 3));
        // Going from empty to three rows is an insertion and not a reset, so views do not lose
        // their position.
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(rows.count(), 3);

        rows.show(orders("A", 3) + orders("B", 2)); // a further page
        QCOMPARE(inserted.count(), 2);
        // The signal carries parent, first and last. Growing from three rows to five adds rows 3
        // and 4, counted from zero.
        QCOMPARE(inserted.last().at(1).toInt(), 3);
        QCOMPARE(inserted.last().at(2).toInt(), 4);

        // The new list is A1 to A3 with only A2 altered. Against the five rows shown, that has to
        // give one removal at the end and one change, at row 1.
        QList<OrderModel> paid = orders("A", 3);
        paid[1].status = 1;
        rows.show(paid); // page 1 again, one order paid meanwhile
        QCOMPARE(removed.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(rows.orderAt(1).status(), 1);
        QCOMPARE(rows.data(rows.index(1), OrderListModel::TradeNoRole).toString(), QStringLiteral("A2"));

        rows.show(orders("P", 2)); // another filter
        // The total is still one here, which also proves that none of the three steps before it
        // fell back to a reset.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(rows.orderAt(0).tradeNo(), QStringLiteral("P1"));
        // A row past the end gives an invalid order instead of reading outside the list; with two
        // rows, index 2 is the first such row.
        QVERIFY(!rows.orderAt(2).isValid());
        // The count changed at each of the four steps: 0 to 3, 3 to 5, 5 to 3 and 3 to 2.
        QCOMPARE(counts.count(), 4);

        // Orders without a trade number are never taken for the same order.
        QList<OrderModel> nameless(2);
        rows.show(nameless);
        rows.show(nameless);
        // Both calls reset the model, taking the total from one to three. The second shows an
        // identical list, yet empty trade numbers must not count as a match.
        QCOMPARE(resets.count(), 3);
    }

    void create_data()
    {
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<QList<Outcome<QString>>>("script");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("call");

        QTest::newRow("with a coupon") << QStringLiteral("SPRING") << QList<Outcome<QString>>{QStringLiteral("T1")}
                                       << QStringList{"OrderCreating", "OrderCreated"}
                                       << "createOrder(5, month_price, SPRING)";
        // Only an empty coupon means none; blanks are passed on untrimmed. The three spaces in the
        // expected call are the separator's one and the coupon's two.
        QTest::newRow("blanks are a coupon")
            << QStringLiteral("  ") << QList<Outcome<QString>>{QStringLiteral("T1")}
            << QStringList{"OrderCreating", "OrderCreated"} << "createOrder(5, month_price,   )";
        // The QML method takes a plain string and cannot express a missing value, so the empty
        // string stands for it and the repository receives no coupon.
        QTest::newRow("without a coupon")
            << QString() << QList<Outcome<QString>>{QStringLiteral("T1")}
            << QStringList{"OrderCreating", "OrderCreated"} << "createOrder(5, month_price, no coupon)";
        QTest::newRow("failure") << QString() << QList<Outcome<QString>>{Failure{"errorPlanNotFound"}}
                                 << QStringList{"OrderCreating", "OrderError"}
                                 << "createOrder(5, month_price, no coupon)";
    }

    void create()
    {
        QFETCH(QString, coupon);
        QFETCH(QList<Outcome<QString>>, script);
        QFETCH(QStringList, kinds);
        QFETCH(QString, call);

        auto repository = std::make_shared<FakeOrderRepository>();
        repository->createdTradeNos = script;
        OrderBloc holder(repository);
        Recorder log(holder);

        holder.createOrder(5, QStringLiteral("month_price"), coupon); // through the QML face

        QCOMPARE(log.kinds(), kinds);
        QCOMPARE(repository->calls, QStringList{call});
        if (kinds.last() == QLatin1String("OrderCreated"))
            QCOMPARE(holder.tradeNo(), QStringLiteral("T1"));
        else
            QCOMPARE(holder.message(), QStringLiteral("errorPlanNotFound"));
    }

    void createAndCheckout_data()
    {
        QTest::addColumn<QList<Outcome<QString>>>("created");
        QTest::addColumn<QList<Outcome<CheckoutResponse>>>("checkedOut");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("calls");

        const CheckoutResponse page{QStringLiteral("1"), QStringLiteral("https://pay.example/T9")};
        QTest::newRow("both steps") << QList<Outcome<QString>>{QStringLiteral("T9")} << checkoutScript(page)
                                    << QStringList{"OrderCreating", "OrderCheckingOut", "OrderCheckoutReady"}
                                    << QStringList{"createOrder(7, onetime_price, no coupon)", "checkout(T9, \"3\")"};
        // The checkout script is empty because no checkout may follow: without a created order
        // there is no trade number to pay for. The expected calls confirm it.
        QTest::newRow("creation fails") << QList<Outcome<QString>>{Failure{"errorOrderExists"}}
                                        << QList<Outcome<CheckoutResponse>>{}
                                        << QStringList{"OrderCreating", "OrderError"}
                                        << QStringList{"createOrder(7, onetime_price, no coupon)"};
        // The order made before a failed checkout is left as it is.
        QTest::newRow("checkout fails") << QList<Outcome<QString>>{QStringLiteral("T9")}
                                        << checkoutScript(Failure{"errorPaymentFailed"})
                                        << QStringList{"OrderCreating", "OrderCheckingOut", "OrderError"}
                                        << QStringList{"createOrder(7, onetime_price, no coupon)",
                                                       "checkout(T9, \"3\")"};
    }

    void createAndCheckout()
    {
        QFETCH(QList<Outcome<QString>>, created);
        QFETCH(QList<Outcome<CheckoutResponse>>, checkedOut);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, calls);

        auto repository = std::make_shared<FakeOrderRepository>();
        repository->createdTradeNos = created;
        repository->checkouts = checkedOut;
        OrderBloc holder(repository);
        Recorder log(holder);

        // The payment method is a number in this event, but the repository takes text, so 3
        // arrives as "3". The trade number T9 passed to checkout comes from the reply to the
        // creation.
        holder.add(OrderCreateAndCheckout{7, QStringLiteral("onetime_price"), 3});

        QCOMPARE(log.kinds(), kinds);
        QCOMPARE(repository->calls, calls);
        // Rows that end in an error skip this block. They are still covered, since the recorded
        // kinds above already fix the last state.
        if (const auto *ready = holder.stateAs<OrderCheckoutReady>()) {
            QCOMPARE(ready->response.data, std::optional<QString>(QStringLiteral("https://pay.example/T9")));
            QCOMPARE(holder.checkoutType(), QStringLiteral("1"));
        }
    }

    void checkout_data()
    {
        QTest::addColumn<QList<Outcome<CheckoutResponse>>>("script");
        QTest::addColumn<QStringList>("kinds");

        // A reply without payment data still ends in OrderCheckoutReady, not in an error, so code
        // that reads the data has to allow for its absence.
        QTest::newRow("paid from the balance") << checkoutScript(CheckoutResponse{QStringLiteral("-1"), std::nullopt})
                                               << QStringList{"OrderCheckingOut", "OrderCheckoutReady"};
        QTest::newRow("failure") << checkoutScript(Failure{"errorOrderNotFound"})
                                 << QStringList{"OrderCheckingOut", "OrderError"};
    }

    void checkout()
    {
        QFETCH(QList<Outcome<CheckoutResponse>>, script);
        QFETCH(QStringList, kinds);

        auto repository = std::make_shared<FakeOrderRepository>();
        repository->checkouts = script;
        OrderBloc holder(repository);
        Recorder log(holder);

        // An empty payment method is handed to the repository as it is; the holder neither refuses
        // it nor puts in a default.
        holder.checkout(QStringLiteral("T4"), QString());

        QCOMPARE(log.kinds(), kinds);
        QCOMPARE(repository->calls, QStringList{"checkout(T4, \"\")"});
    }

    void paymentMethods_data()
    {
        QTest::addColumn<QList<Outcome<QList<PaymentMethodModel>>>>("script");
        QTest::addColumn<QStringList>("kinds");

        PaymentMethodModel card;
        card.id = 3;
        card.name = QStringLiteral("Card");
        QTest::newRow("methods") << QList<Outcome<QList<PaymentMethodModel>>>{QList<PaymentMethodModel>{card}}
                                 << QStringList{"OrderLoading", "PaymentMethodsLoaded"};
        QTest::newRow("failure") << QList<Outcome<QList<PaymentMethodModel>>>{Failure{"errorServer"}}
                                 << QStringList{"OrderLoading", "OrderError"};
    }

    void paymentMethods()
    {
        QFETCH(QList<Outcome<QList<PaymentMethodModel>>>, script);
        QFETCH(QStringList, kinds);

        auto repository = std::make_shared<FakeOrderRepository>();
        repository->paymentMethods = script;
        OrderBloc holder(repository);
        Recorder log(holder);

        // The trade number is not part of the repository call. The holder carries it over into the
        // loaded state, so the sheet knows which order it is paying.
        holder.requestPaymentMethods(QStringLiteral("T2"));

        QCOMPARE(log.kinds(), kinds);
        if (const auto *loaded = holder.stateAs<PaymentMethodsLoaded>()) {
            QCOMPARE(loaded->tradeNo, QStringLiteral("T2"));
            QCOMPARE(loaded->methods.size(), 1);
            QCOMPARE(holder.methods()->methodAt(0).name(), QStringLiteral("Card"));
            QCOMPARE(holder.tradeNo(), QStringLiteral("T2"));
        }
    }

    void paymentMethodsAreFetchedForEveryRequest()
    {
        auto repository = std::make_shared<FakeOrderRepository>();
        // One empty reply for each request. An empty list of methods still counts as loaded and
        // not as a failure.
        repository->paymentMethods = {QList<PaymentMethodModel>{}, QList<PaymentMethodModel>{}};
        OrderBloc holder(repository);
        Recorder log(holder);

        holder.requestPaymentMethods(QString());
        // The same request again, with a result already there: the holder goes back to loading and
        // calls the repository a second time instead of reusing what it has.
        holder.requestPaymentMethods(QString());

        // The extra parentheses are needed because QCOMPARE is a macro and would take the commas
        // inside the braces for separators between its arguments.
        QCOMPARE(repository->calls, (QStringList{"getPaymentMethods()", "getPaymentMethods()"}));
        QCOMPARE(log.kinds(),
                 (QStringList{"OrderLoading", "PaymentMethodsLoaded", "OrderLoading", "PaymentMethodsLoaded"}));
    }

    // After a cancellation the first page of the filter shown comes back; a
    // failed cancellation reloads nothing.
    void cancel_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("calls");

        // The first list call is the setup load, made before the recorder is attached, so it shows
        // up in `calls` but not in `kinds`.
        QTest::newRow("cancelled") << true
                                   << QStringList{"OrderLoading", "OrderCancelled", "OrderLoading", "OrderListLoaded"}
                                   << QStringList{"getOrderList(1, 0)", "cancelOrder(T1)", "getOrderList(1, 0)"};
        QTest::newRow("failure") << false << QStringList{"OrderLoading", "OrderError"}
                                 << QStringList{"getOrderList(1, 0)", "cancelOrder(T1)"};
    }

    void cancel()
    {
        QFETCH(bool, succeeds);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, calls);

        auto repository = std::make_shared<FakeOrderRepository>();
        // The second page is meant for the reload. When the cancellation fails it stays unused,
        // and the list of calls shows that nobody asked for it.
        repository->orderPages = {orders("P", 1), orders("A", 4)};
        if (succeeds)
            repository->cancels = {Done{}};
        else
            repository->cancels = {Failure{"errorOrderNotFound"}};
        OrderBloc holder(repository);
        holder.add(firstPage(0));
        Recorder log(holder);

        // T1 is not among the rows shown, which hold only P1. The holder passes the number on
        // without looking it up in its list.
        holder.cancelOrder(QStringLiteral("T1"));

        QCOMPARE(log.kinds(), kinds);
        QCOMPARE(repository->calls, calls);
        if (succeeds) {
            // The filter belongs to the request and not to the orders returned, so the reload has
            // to carry status 0 again. Four rows instead of one prove that the second reply is
            // shown.
            QCOMPARE(holder.stateAs<OrderListLoaded>()->status, std::optional<int>(0));
            QCOMPARE(holder.orders()->count(), 4);
        }
    }

    // A holder that goes while a cancellation waits publishes nothing and
    // starts no reload when the call ends.
    void holderGoneWhileCancelling()
    {
        auto repository = std::make_shared<FakeOrderRepository>();
        repository->cancels = {Done{}};
        repository->gates.hold(QStringLiteral("cancelOrder"));
        // Held by a pointer so that the test can destroy it in the middle of the call. The
        // repository outlives it, because the test keeps its own reference.
        auto holder = std::make_unique<OrderBloc>(repository);
        holder->cancelOrder(QStringLiteral("T1"));
        // Makes sure the cancellation really is waiting. If it had already ended, destroying the
        // holder would prove nothing about late replies.
        QCOMPARE(repository->gates.waiting(QStringLiteral("cancelOrder")), 1);

        holder.reset();
        repository->gates.release(QStringLiteral("cancelOrder"));

        // A success normally leads to a reload, as cancel() shows, so the absence of a
        // getOrderList call here means that the rest of the handler did not run.
        QCOMPARE(repository->calls, QStringList{"cancelOrder(T1)"});
    }

    void closedHolderIgnoresLateResults()
    {
        auto repository = std::make_shared<FakeOrderRepository>();
        repository->orderPages = {orders("A", 2)};
        repository->gates.hold(QStringLiteral("getOrderList"));
        OrderBloc holder(repository);
        holder.add(firstPage());
        Recorder log(holder);

        // Unlike the test above, the holder still exists and can be asked for its state; it is
        // only closed while its list call waits at the gate.
        holder.close();
        repository->gates.release(QStringLiteral("getOrderList"));

        // The state stays as it was when the holder was closed. OrderLoading was published before
        // the recorder was attached, so the record is empty.
        QCOMPARE(holder.stateName(), QStringLiteral("OrderLoading"));
        QCOMPARE(log.kinds(), QStringList());
    }
};

// Runs the tests under a QCoreApplication without a display, which is enough for item models and
// signals. The class is declared in a source file, so the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestOrderBloc)
#include "tst_order_bloc.moc"
