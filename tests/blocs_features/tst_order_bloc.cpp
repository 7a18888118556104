// OrderBloc against a fake order repository: the states each handler
// publishes, on success and on failure, and how overlapping list requests end.
#include "fake_feature_repositories.h"
#include "presentation/blocs/order/order_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace fakes;

// Drives the bloc with events or its QML-facing methods while a fake repository answers from
// scripts, then compares the names of the published states, the recorded repository calls and the
// values the bloc exposes. Replies arrive inside the triggering call unless a gate holds them, so
// the checks follow at once without an event loop. Overlaps are built by holding a gate, sending
// requests and releasing them in a chosen order. Where a StateLog is created matters, because it
// records just the states published after it. The metatype declarations let these types travel as
// QTest data columns.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(QList<fakes::Outcome<QList<OrderModel>>>)
Q_DECLARE_METATYPE(QList<fakes::Outcome<QString>>)
Q_DECLARE_METATYPE(QList<fakes::Outcome<CheckoutResponse>>)
Q_DECLARE_METATYPE(QList<fakes::Outcome<QList<PaymentMethodModel>>>)

namespace {

// Sets the trade number alone; the other fields keep their defaults, so two orders built from the
// same number are alike.
OrderModel order(const QString &tradeNo)
{
    OrderModel model;
    model.tradeNo = tradeNo;
    return model;
}

// Numbers start at 1: orders("A", 3) gives A1, A2 and A3. Calling it again with the same prefix
// rebuilds the same orders, which is how tests state the list they expect.
QList<OrderModel> orders(const QString &prefix, int count)
{
    QList<OrderModel> list;
    for (int i = 1; i <= count; ++i)
        list << order(prefix + QString::number(i));
    return list;
}

// Reduces orders to their trade numbers so that a failed comparison prints readable strings. An
// order without a number becomes an empty string, which keeps the length of the list.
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

// Without an argument the status is absent and the fake records the call as "getOrderList(1,
// all)"; with 0 it records "getOrderList(1, 0)". The false marks a fresh list rather than a
// continuation.
OrderListRequested firstPage(std::optional<int> status = std::nullopt)
{
    return OrderListRequested{status, 1, false};
}

// The true asks for the page to be added to the list already shown. The status is left absent, so
// these requests suit a list loaded without a filter.
OrderListRequested morePage(int page)
{
    return OrderListRequested{std::nullopt, page, true};
}

} // namespace

// The class has no fields, and each test builds its own objects, so tests can run alone or in any
// order. QTest calls a slot once for each row of the slot that has the same name plus "_data".
class TestOrderBloc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listPage_data()
    {
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<QList<Outcome<QList<OrderModel>>>>("script");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("hasMore");
        QTest::addColumn<QString>("message");

        using Script = QList<Outcome<QList<OrderModel>>>;
        const QStringList loaded{"OrderLoading", "OrderListLoaded"};
        // This row and the next sit on either side of the page size: ten orders count as a full
        // page, so more may follow, while nine mean the end has been reached.
        QTest::newRow("a full page has more") << std::optional<int>() << Script{orders("A", 10)} << loaded
                                              << "getOrderList(1, all)" << 10 << true << QString();
        QTest::newRow("a short page is the last") << std::optional<int>() << Script{orders("A", 9)} << loaded
                                                  << "getOrderList(1, all)" << 9 << false << QString();
        // The inner list is spelled out so that the script holds one successful reply with no
        // orders. An empty script would instead leave the call without a reply.
        QTest::newRow("no orders") << std::optional<int>() << Script{QList<OrderModel>()} << loaded
                                   << "getOrderList(1, all)" << 0 << false << QString();
        // Zero is a real status here, not a missing one: it must reach the repository as 0 and not
        // turn into "all".
        QTest::newRow("pending filter") << std::optional<int>(0) << Script{orders("P", 3)} << loaded
                                        << "getOrderList(1, 0)" << 3 << false << QString();
        // The 0 and false fill the "shown" and "hasMore" columns but are not compared, because a
        // non-empty message sends the test into its error branch.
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

        auto repository = std::make_shared<FakeOrderRepository>();
        repository->orderPages = script;
        OrderBloc bloc(repository);
        StateLog log(bloc);
        // Watches the signal that tells QML about a new state. Its count is compared with the
        // number of logged states, so a missing or a doubled notification fails the test.
        QSignalSpy changed(&bloc, &BlocFace::stateChanged);

        bloc.add(firstPage(status));

        QCOMPARE(log.kinds(), kinds);
        QCOMPARE(changed.count(), kinds.size());
        QCOMPARE(repository->calls, QStringList{call});
        // An empty message marks a row that expects success; the error rows have no list to look
        // at.
        if (message.isEmpty()) {
            const auto *loaded = bloc.stateAs<OrderListLoaded>();
            QVERIFY(loaded);
            QCOMPARE(loaded->orders.size(), shown);
            QCOMPARE(loaded->page, 1);
            QCOMPARE(loaded->hasMore, hasMore);
            QCOMPARE(loaded->status, status);
            // The row model and the hasMore getter are what QML reads, so they are checked apart
            // from the state and must agree with it.
            QCOMPARE(bloc.orders()->count(), shown);
            QCOMPARE(bloc.hasMore(), hasMore);
        } else {
            QCOMPARE(bloc.stateName(), QStringLiteral("OrderError"));
            QCOMPARE(bloc.message(), message);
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
        // The further page goes after the orders already shown, A1 to A10 and then B1 onwards, so
        // the order is checked as well as the count.
        QStringList twenty = tradeNos(orders("A", 10)) + tradeNos(orders("B", 10));
        QStringList thirteen = tradeNos(orders("A", 10)) + tradeNos(orders("B", 3));
        QTest::newRow("another full page") << Script{orders("B", 10)} << loaded << twenty << true;
        QTest::newRow("a last short page") << Script{orders("B", 3)} << loaded << thirteen << false;
        QTest::newRow("an empty page") << Script{QList<OrderModel>()} << loaded << tradeNos(orders("A", 10)) << false;
        // The last two values are not compared for this row: after a failure the state is not a
        // loaded list, and the test checks the message instead.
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
        // Replies are taken from the front, so the first request gets the ten A orders and the
        // request for page 2 gets this row's reply. Ten orders are needed: with fewer, the bloc
        // would ignore the request for more.
        repository->orderPages += script;
        OrderBloc bloc(repository);
        bloc.add(firstPage());
        // Created after page 1 has landed, so that the states of the first load stay out of the
        // expected lists.
        StateLog log(bloc);
        // Must come after the first page, which would otherwise wait too. From here on a list call
        // stays open until it is released, which makes the loading state observable.
        repository->gates.hold(QStringLiteral("getOrderList"));

        bloc.add(morePage(2));
        // The orders shown so far stay visible while the page loads.
        QCOMPARE(log.kinds(), QStringList{"OrderLoadingMore"});
        QCOMPARE(tradeNos(bloc.stateAs<OrderLoadingMore>()->orders), tradeNos(orders("A", 10)));
        QCOMPARE(bloc.orders()->count(), 10);
        repository->gates.release(QStringLiteral("getOrderList"));

        QCOMPARE(log.kinds(), kinds);
        QCOMPARE(repository->calls.last(), QStringLiteral("getOrderList(2, all)"));
        // The list of kinds compared above already fixes which state each row ends in, so this
        // branch cannot hide a wrong outcome.
        if (const auto *loaded = bloc.stateAs<OrderListLoaded>()) {
            QCOMPARE(tradeNos(loaded->orders), shown);
            QCOMPARE(loaded->page, 2);
            QCOMPARE(loaded->hasMore, hasMore);
        } else {
            QCOMPARE(bloc.message(), QStringLiteral("errorServer"));
        }
    }

    // A request for more is taken only while a list with more is shown.
    void loadMoreIgnoredWithoutMoreToLoad_data()
    {
        QTest::addColumn<QList<Outcome<QList<OrderModel>>>>("before");
        QTest::addColumn<bool>("pageStillLoading");
        QTest::addColumn<QString>("shownKind");

        using Script = QList<Outcome<QList<OrderModel>>>;
        // With an empty script the test sends no first request at all, so the bloc is still in its
        // initial state.
        QTest::newRow("nothing loaded yet") << Script{} << false << "OrderInitial";
        // Four orders are less than a full page of ten, so the bloc knows that nothing follows.
        QTest::newRow("the last page is shown") << Script{orders("A", 4)} << false << "OrderListLoaded";
        QTest::newRow("an error is shown") << Script{Failure{"errorServer"}} << false << "OrderError";
        // The ten orders make the request for page 2 acceptable, and the gate then keeps it
        // loading while page 3 is asked for.
        QTest::newRow("a further page is loading") << Script{orders("A", 10)} << true << "OrderLoadingMore";
    }

    void loadMoreIgnoredWithoutMoreToLoad()
    {
        QFETCH(QList<Outcome<QList<OrderModel>>>, before);
        QFETCH(bool, pageStillLoading);
        QFETCH(QString, shownKind);

        auto repository = std::make_shared<FakeOrderRepository>();
        repository->orderPages = before;
        OrderBloc bloc(repository);
        if (!before.isEmpty())
            bloc.add(firstPage());
        if (pageStillLoading) {
            // Held only after the first page has landed, so that just page 2 is left waiting.
            repository->gates.hold(QStringLiteral("getOrderList"));
            bloc.add(morePage(2));
        }
        // The calls are copied and the log is started after the setup, so the checks below see
        // only what the request for page 3 causes.
        const QStringList callsBefore = repository->calls;
        StateLog log(bloc);

        // Being ignored means three things here: the state stays, nothing is published, not even
        // the same state again, and the repository is not called.
        bloc.add(morePage(3));

        QCOMPARE(bloc.stateName(), shownKind);
        QCOMPARE(log.kinds(), QStringList());
        QCOMPARE(repository->calls, callsBefore);
    }

    // A list reply is shown only while its request is the newest list
    // request: page 2 landing after the pending filter was asked for is
    // dropped, whichever reply lands first.
    void olderListReplyNeverReplacesNewer_data()
    {
        QTest::addColumn<bool>("olderLandsFirst");
        QTest::newRow("older reply first") << true;
        QTest::newRow("older reply last") << false;
    }

    void olderListReplyNeverReplacesNewer()
    {
        QFETCH(bool, olderLandsFirst);

        auto repository = std::make_shared<FakeOrderRepository>();
        repository->orderPages = {orders("A", 10)};
        OrderBloc bloc(repository);
        bloc.add(firstPage());
        // Set after page 1 has landed, so both of the following requests wait and can be answered
        // in either order.
        repository->gates.hold(QStringLiteral("getOrderList"));
        StateLog log(bloc);

        bloc.add(morePage(2));  // waits for page 2
        bloc.add(firstPage(0)); // the pending filter, while page 2 loads
        // A load of a further page does not block a new first page: the filter request is accepted
        // at once and moves the bloc from OrderLoadingMore to OrderLoading.
        QCOMPARE(log.kinds(), (QStringList{"OrderLoadingMore", "OrderLoading"}));

        // The script hands out pages in the order the calls end.
        using Script = QList<Outcome<QList<OrderModel>>>;
        // The script is filled only now because its order has to match the order of landing. Here
        // page 2 ends first and takes the B orders, so the P orders are left for the filter
        // request.
        if (olderLandsFirst) {
            repository->orderPages = Script{orders("B", 10), orders("P", 2)};
            repository->gates.release(QStringLiteral("getOrderList")); // page 2
            // The ten B orders have arrived, yet the bloc still waits for the filter's reply: the
            // outdated page neither shows nor ends the loading state.
            QCOMPARE(bloc.stateName(), QStringLiteral("OrderLoading"));
            repository->gates.release(QStringLiteral("getOrderList")); // the pending page
        } else {
            repository->orderPages = Script{orders("P", 2), orders("B", 10)};
            // releaseNewest ends the call made last, so the filter's reply lands first. The plain
            // release after it then ends the older call that is still waiting.
            repository->gates.releaseNewest(QStringLiteral("getOrderList")); // the pending page
            repository->gates.release(QStringLiteral("getOrderList"));       // page 2, late
        }

        const auto *pending = bloc.stateAs<OrderListLoaded>();
        QVERIFY(pending);
        QCOMPARE(tradeNos(pending->orders), tradeNos(orders("P", 2)));
        QCOMPARE(pending->page, 1);
        QCOMPARE(pending->status, std::optional<int>(0));
        // The list is the same for both rows. A single OrderListLoaded shows that the dropped
        // reply did not publish anything, even for a moment.
        QCOMPARE(log.kinds(), (QStringList{"OrderLoadingMore", "OrderLoading", "OrderListLoaded"}));
    }

    // After a cancellation while the pending filter is shown, a screen that
    // reloads its filter on the success state and the holder's own reload of
    // all orders overlap: the list shown is the reply to the newest request
    // (the holder's, sent after the screen's), whichever lands first.
    void cancelReloadsShowTheNewestRequest_data()
    {
        QTest::addColumn<bool>("screenReplyFirst");
        QTest::newRow("screen's reply first") << true;
        QTest::newRow("holder's reply first") << false;
    }

    void cancelReloadsShowTheNewestRequest()
    {
        QFETCH(bool, screenReplyFirst);

        auto repository = std::make_shared<FakeOrderRepository>();
        repository->orderPages = {orders("P", 2)};
        repository->cancels = {Done{}};
        OrderBloc bloc(repository);
        // Loads the filtered list before the listener and the gate are in place, so this call ends
        // at once and takes the only scripted page.
        bloc.add(firstPage(0));
        // The screen: on the success state, reload page 1 of its filter.
        bloc.listen([&bloc](const OrderState &state) {
            if (std::holds_alternative<OrderCancelled>(state))
                bloc.requestOrderList(OrderBloc::PendingOrders, 1, false);
        });
        repository->gates.hold(QStringLiteral("getOrderList"));

        // The cancellation itself is not held, so it succeeds inside this call. The listener runs
        // while OrderCancelled is being published, which puts the screen's request ahead of the
        // bloc's own reload.
        bloc.cancelOrder(QStringLiteral("P1"));
        // mid(1) skips the call that loaded the filtered list. The order of the last two calls
        // decides which one is the newest, so the rest of the test depends on it.
        QCOMPARE(repository->calls.mid(1),
                 (QStringList{"cancelOrder(P1)", "getOrderList(1, 0)", "getOrderList(1, all)"}));

        using Script = QList<Outcome<QList<OrderModel>>>;
        if (screenReplyFirst) {
            repository->orderPages = Script{orders("P", 1), orders("A", 4)};
            repository->gates.release(QStringLiteral("getOrderList"));
            // The screen's reply has landed but is already outdated, so the bloc goes on loading
            // until the reply for all orders comes.
            QCOMPARE(bloc.stateName(), QStringLiteral("OrderLoading"));
            repository->gates.release(QStringLiteral("getOrderList"));
        } else {
            // The screen's older call fails late; its failure must not show
            // either.
            repository->orderPages = Script{orders("A", 4), Failure{"errorServer"}};
            // The bloc's own reload is the newest call and lands first with the four A orders. The
            // failure goes to the screen's call, released next, and must leave that list in place.
            repository->gates.releaseNewest(QStringLiteral("getOrderList"));
            repository->gates.release(QStringLiteral("getOrderList"));
        }
        const auto *shown = bloc.stateAs<OrderListLoaded>();
        QVERIFY(shown);
        QCOMPARE(tradeNos(shown->orders), tradeNos(orders("A", 4)));
        QCOMPARE(shown->status, std::optional<int>());
        // QML sees the filter as a plain integer, so an absent status has to read as AllOrders
        // there.
        QCOMPARE(bloc.statusFilter(), int(OrderBloc::AllOrders));
    }

    // The rows follow the holder's lists in place: a further page inserts
    // rows, a changed order changes its row, a shorter list of the same
    // orders removes rows, another list resets the model.
    void rowsChangeInPlace()
    {
        OrderListModel rows;
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
        QSignalSpy counts(&rows, &OrderListModel::countChanged);

        // Filling an empty model counts as an insertion, not a reset, and the three rows are
        // announced with one signal.
        rows.show(orders("A", 3));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(rows.count(), 3);

        rows.show(orders("A", 3) + orders("B", 2)); // a further page
        QCOMPARE(inserted.count(), 2);
        // Arguments 1 and 2 of rowsInserted are the first and last new row. Two orders added after
        // three take rows 3 and 4.
        QCOMPARE(inserted.last().at(1).toInt(), 3);
        QCOMPARE(inserted.last().at(2).toInt(), 4);

        QList<OrderModel> paid = orders("A", 3);
        paid[1].status = 1;
        // The model goes from five rows to three. The trade numbers A1 to A3 still match, so B1
        // and B2 are removed with one signal and only A2, whose status differs, is reported as
        // changed.
        rows.show(paid); // page 1 again, one order paid meanwhile
        QCOMPARE(removed.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(rows.orderAt(1).status(), 1);
        QCOMPARE(rows.data(rows.index(1), OrderListModel::TradeNoRole).toString(), QStringLiteral("A2"));

        rows.show(orders("P", 2)); // another filter
        QCOMPARE(resets.count(), 1);
        QCOMPARE(rows.orderAt(0).tradeNo(), QStringLiteral("P1"));
        // Only rows 0 and 1 exist now. Asking for a row past the end gives an invalid order.
        QVERIFY(!rows.orderAt(2).isValid());
        // One signal for each show so far, because the count changed each time: 0 to 3, 3 to 5, 5
        // to 3 and 3 to 2. The reset has to report its new count too.
        QCOMPARE(counts.count(), 4);

        // Orders without a trade number are never taken for the same order.
        QList<OrderModel> nameless(2);
        rows.show(nameless);
        rows.show(nameless);
        // One reset came from the other filter, one from replacing its orders with the nameless
        // ones, and one from showing the nameless list again, although it looks identical.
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
        // Only an empty coupon counts as none. The two blanks are passed on untrimmed, which is
        // why the expected call has three spaces after the last comma: the separator's own and the
        // two of the coupon.
        QTest::newRow("blanks are a coupon")
            << QStringLiteral("  ") << QList<Outcome<QString>>{QStringLiteral("T1")}
            << QStringList{"OrderCreating", "OrderCreated"} << "createOrder(5, month_price,   )";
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
        OrderBloc bloc(repository);
        StateLog log(bloc);

        bloc.createOrder(5, QStringLiteral("month_price"), coupon); // through the QML face

        QCOMPARE(log.kinds(), kinds);
        QCOMPARE(repository->calls, QStringList{call});
        if (kinds.last() == QLatin1String("OrderCreated"))
            QCOMPARE(bloc.tradeNo(), QStringLiteral("T1"));
        else
            QCOMPARE(bloc.message(), QStringLiteral("errorPlanNotFound"));
    }

    void createAndCheckout_data()
    {
        QTest::addColumn<QList<Outcome<QString>>>("created");
        QTest::addColumn<QList<Outcome<CheckoutResponse>>>("checkedOut");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("calls");

        const CheckoutResponse page{QStringLiteral("1"), QStringLiteral("https://pay.example/T9")};
        // The combined request goes from creating straight to checking out, without publishing
        // OrderCreated. The trade number T9 from the first reply is used for the second call, and
        // the method number 3 arrives there as the text "3".
        QTest::newRow("both steps") << QList<Outcome<QString>>{QStringLiteral("T9")} << checkoutScript(page)
                                    << QStringList{"OrderCreating", "OrderCheckingOut", "OrderCheckoutReady"}
                                    << QStringList{"createOrder(7, onetime_price, no coupon)", "checkout(T9, \"3\")"};
        // The checkout script is empty because a failed creation must end the run before the
        // repository is asked to check out.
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
        OrderBloc bloc(repository);
        StateLog log(bloc);

        bloc.add(OrderCreateAndCheckout{7, QStringLiteral("onetime_price"), 3});

        QCOMPARE(log.kinds(), kinds);
        QCOMPARE(repository->calls, calls);
        if (const auto *ready = bloc.stateAs<OrderCheckoutReady>()) {
            QCOMPARE(ready->response.data, std::optional<QString>(QStringLiteral("https://pay.example/T9")));
            QCOMPARE(bloc.checkoutType(), QStringLiteral("1"));
        }
    }

    void checkout_data()
    {
        QTest::addColumn<QList<Outcome<CheckoutResponse>>>("script");
        QTest::addColumn<QStringList>("kinds");

        // A reply without data is still a success: the bloc publishes OrderCheckoutReady and does
        // not require a payment address.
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
        OrderBloc bloc(repository);
        StateLog log(bloc);

        // The payment method is left empty on purpose. It must reach the repository as an empty
        // text, and the checkout must not be refused for lack of one.
        bloc.checkout(QStringLiteral("T4"), QString());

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
        // The inner list type is written out so that the script has one reply holding a list of
        // one method.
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
        OrderBloc bloc(repository);
        StateLog log(bloc);

        bloc.requestPaymentMethods(QStringLiteral("T2"));

        QCOMPARE(log.kinds(), kinds);
        if (const auto *loaded = bloc.stateAs<PaymentMethodsLoaded>()) {
            // The trade number comes from the request, not from the reply, so a screen can tell
            // which order the methods belong to.
            QCOMPARE(loaded->tradeNo, QStringLiteral("T2"));
            QCOMPARE(loaded->methods.size(), 1);
            QCOMPARE(bloc.methods()->methodAt(0).name(), QStringLiteral("Card"));
            QCOMPARE(bloc.tradeNo(), QStringLiteral("T2"));
        }
    }

    void paymentMethodsAreFetchedForEveryRequest()
    {
        auto repository = std::make_shared<FakeOrderRepository>();
        // Two replies are scripted, one for each request. Both are successful and empty, and an
        // empty list must still be published as PaymentMethodsLoaded.
        repository->paymentMethods = {QList<PaymentMethodModel>{}, QList<PaymentMethodModel>{}};
        OrderBloc bloc(repository);
        StateLog log(bloc);

        // The two requests are identical and the first has ended before the second starts, so a
        // result kept from the first would show up as a missing call.
        bloc.requestPaymentMethods(QString());
        bloc.requestPaymentMethods(QString());

        QCOMPARE(repository->calls, (QStringList{"getPaymentMethods()", "getPaymentMethods()"}));
        QCOMPARE(log.kinds(),
                 (QStringList{"OrderLoading", "PaymentMethodsLoaded", "OrderLoading", "PaymentMethodsLoaded"}));
    }

    // After a cancellation the first page of all orders comes back, whatever
    // filter was shown; a failed cancellation reloads nothing.
    void cancel_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("calls");

        QTest::newRow("cancelled") << true
                                   << QStringList{"OrderLoading", "OrderCancelled", "OrderLoading", "OrderListLoaded"}
                                   << QStringList{"getOrderList(1, 0)", "cancelOrder(T1)", "getOrderList(1, all)"};
        QTest::newRow("failure") << false << QStringList{"OrderLoading", "OrderError"}
                                 << QStringList{"getOrderList(1, 0)", "cancelOrder(T1)"};
    }

    void cancel()
    {
        QFETCH(bool, succeeds);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, calls);

        auto repository = std::make_shared<FakeOrderRepository>();
        // The first page answers the filtered list and the second the reload after the
        // cancellation. In the failure row the second one stays unused.
        repository->orderPages = {orders("P", 1), orders("A", 4)};
        if (succeeds)
            repository->cancels = {Done{}};
        else
            repository->cancels = {Failure{"errorOrderNotFound"}};
        OrderBloc bloc(repository);
        bloc.add(firstPage(0));
        StateLog log(bloc);

        bloc.cancelOrder(QStringLiteral("T1"));

        QCOMPARE(log.kinds(), kinds);
        QCOMPARE(repository->calls, calls);
        if (succeeds) {
            // The filter was 0 before the cancellation. An absent status shows that the reload
            // dropped it and did not just repeat the earlier request.
            QCOMPARE(bloc.stateAs<OrderListLoaded>()->status, std::optional<int>());
            QCOMPARE(bloc.orders()->count(), 4);
        }
    }

    // A holder that goes while a cancellation waits publishes nothing and
    // starts no reload when the call ends.
    void holderGoneWhileCancelling()
    {
        auto repository = std::make_shared<FakeOrderRepository>();
        repository->cancels = {Done{}};
        repository->gates.hold(QStringLiteral("cancelOrder"));
        // Held by a pointer so that the test can destroy the bloc while its call is still open.
        auto bloc = std::make_unique<OrderBloc>(repository);
        bloc->cancelOrder(QStringLiteral("T1"));
        // Makes sure the cancellation really is waiting; otherwise it could end before the bloc is
        // destroyed and the test would prove nothing.
        QCOMPARE(repository->gates.waiting(QStringLiteral("cancelOrder")), 1);

        // The order matters: the bloc goes first and the call ends afterwards. The test's own
        // pointer keeps the repository alive, so it can still finish the call and record a reload
        // if one were started.
        bloc.reset();
        repository->gates.release(QStringLiteral("cancelOrder"));

        QCOMPARE(repository->calls, QStringList{"cancelOrder(T1)"});
    }

    void closedHolderIgnoresLateResults()
    {
        auto repository = std::make_shared<FakeOrderRepository>();
        repository->orderPages = {orders("A", 2)};
        repository->gates.hold(QStringLiteral("getOrderList"));
        OrderBloc bloc(repository);
        bloc.add(firstPage());
        StateLog log(bloc);

        // Unlike destruction, closing leaves the object readable. Its state stays at OrderLoading
        // because the reply released next is dropped.
        bloc.close();
        repository->gates.release(QStringLiteral("getOrderList"));

        QCOMPARE(bloc.stateName(), QStringLiteral("OrderLoading"));
        QCOMPARE(log.kinds(), QStringList());
    }
};

// Runs the tests with a QCoreApplication, so no display or platform plugin is needed.
QTEST_GUILESS_MAIN(TestOrderBloc)
#include "tst_order_bloc.moc"
