// SubscriptionBloc against fakes of the plan and help-article repositories
// and of the announcements: the load, refresh and choice sequences and the
// grouping of help articles.
#include "fake_feature_repositories.h"
#include "holder_states.h"
#include "presentation/holders/subscription/subscription_bloc.h"

#include <QSignalSpy>
#include <QTest>

using namespace fakes;

// Test data columns store their values through Qt's meta type system. Declaring PlanModel also
// covers the QList<PlanModel> column; the optional needs its own line.
Q_DECLARE_METATYPE(PlanModel)
Q_DECLARE_METATYPE(std::optional<PlanModel>)

namespace {

// Calls with the same arguments build equal plans, so the tests compare whole models, not just
// ids. An empty name falls back to one made from the id: plan(2) is "Plan 2", while plan(2,
// "Renamed") has the same id and differs in content.
PlanModel plan(qint64 id, const QString &name = QString())
{
    PlanModel model;
    model.id = id;
    model.name = name.isEmpty() ? QStringLiteral("Plan %1").arg(id) : name;
    return model;
}

NoticeModel notice(qint64 id)
{
    NoticeModel model;
    model.id = id;
    model.title = QStringLiteral("Notice %1").arg(id);
    return model;
}

// The category is optional: std::nullopt makes an article without one, which the grouping files
// under "General".
KnowledgeModel article(qint64 id, std::optional<QString> category)
{
    KnowledgeModel model;
    model.id = id;
    model.category = category;
    return model;
}

// A plan without an id shows up as -1, so it still takes its place in the list and a comparison
// can notice it.
QList<qint64> ids(const QList<PlanModel> &plans)
{
    QList<qint64> list;
    for (const PlanModel &model : plans)
        list << model.id.value_or(-1);
    return list;
}

// Gives the status as text, which the data table of failures() can hold and a failed comparison
// can print.
QString statusOf(const SubscriptionState &state)
{
    switch (state.status) {
    case SubscriptionStatus::initial:
        return QStringLiteral("initial");
    case SubscriptionStatus::loading:
        return QStringLiteral("loading");
    case SubscriptionStatus::loaded:
        return QStringLiteral("loaded");
    case SubscriptionStatus::error:
        return QStringLiteral("error");
    }
    // Reached only by a value outside the four enumerators. With no default case, a compiler can
    // warn when a new status is not handled here.
    return {};
}

// The announcements as a fake: a fixed list, or a failure, counted.
struct FakeNotices
{
    QList<NoticeModel> notices;
    bool fails = false;
    int calls = 0;

    // The returned function keeps a pointer to this object, so the object must outlive the holder
    // and must not move. It is a plain lambda, not a coroutine: it counts the call and hands over
    // the values of that moment.
    SubscriptionBloc::NoticeSource source()
    {
        return [this]() -> QCoro::Task<QList<NoticeModel>> {
            ++calls;
            return fetch(notices, fails);
        };
    }

    // A coroutine with parameters taken by value: its frame owns the list, so a later change to
    // the notices member cannot reach a fetch under way.
    static QCoro::Task<QList<NoticeModel>> fetch(QList<NoticeModel> list, bool fails)
    {
        // The co_return below makes the whole function a coroutine, so this exception is kept in
        // the task and surfaces where the task is awaited, not at the call.
        if (fails)
            throw std::runtime_error("the announcements broke");
        co_return list;
    }
};

// A holder wired to its fakes, fresh for each test. A Page has to stay where it was built, because
// the announcement source holds the address of its notices member.
struct Page
{
    std::shared_ptr<FakeUserRepository> users = std::make_shared<FakeUserRepository>();
    std::shared_ptr<FakeTicketRepository> tickets = std::make_shared<FakeTicketRepository>();
    FakeNotices notices;
    // Declared last and so destroyed first, while the notices its source points to still exist.
    std::unique_ptr<SubscriptionBloc> holder;

    Page() { holder = std::make_unique<SubscriptionBloc>(users, tickets, notices.source()); }
};

} // namespace

// Qt Test runs each private slot as a test of its own; a slot ending in _data fills the table for
// the slot of the same name and is not run as a test.
class TestSubscriptionBloc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadFillsThePage()
    {
        Page page;
        page.users->planLists = {QList<PlanModel>{plan(1), plan(2)}};
        page.tickets->knowledgeLists = {QList<KnowledgeModel>{article(1, QStringLiteral("Setup"))}};
        page.notices.notices = {notice(7)};
        Recorder log(*page.holder);

        page.holder->load();

        // Three answers make one change: the log holds loading and then loaded, with no state for
        // a partly filled page.
        QCOMPARE(log.states.size(), 2);
        QCOMPARE(statusOf(log.states.at(0)), QStringLiteral("loading"));
        const SubscriptionState &loaded = log.states.at(1);
        QCOMPARE(statusOf(loaded), QStringLiteral("loaded"));
        QCOMPARE(ids(loaded.plans), (QList<qint64>{1, 2}));
        QCOMPARE(loaded.notices, QList<NoticeModel>{notice(7)});
        QCOMPARE(loaded.knowledge.size(), 1);
        // Nothing was chosen before the load, so the first plan of the list becomes the choice.
        QCOMPARE(loaded.selectedPlan, std::optional<PlanModel>(plan(1)));
        QCOMPARE(loaded.errorMessage, std::optional<QString>());
        // From here the same result is read through the holder's getters and row models, which
        // have to agree with the state.
        QCOMPARE(page.holder->stateName(), QStringLiteral("SubscriptionState"));
        QCOMPARE(page.holder->status(), SubscriptionBloc::Status::Loaded);
        QCOMPARE(page.holder->selectedPlan().id(), 1);
        QCOMPARE(page.holder->plans()->count(), 2);
        QCOMPARE(page.holder->plans()->planAt(1).id(), 2);
        QCOMPARE(page.holder->notices()->count(), 1);
        QCOMPARE(page.holder->knowledge()->categoryAt(0).category(), QStringLiteral("Setup"));
    }

    // The three fetches start together: the announcements and the help
    // articles are asked for while the plan list still waits.
    void theThreeFetchesOverlap()
    {
        Page page;
        page.users->planLists = {QList<PlanModel>{plan(1)}};
        page.tickets->knowledgeLists = {QList<KnowledgeModel>{}};
        // Only the plan list is held back. If the fetches ran one after another behind it, the two
        // call records below would still be empty.
        page.users->gates.hold(QStringLiteral("getPlanList"));

        page.holder->load();

        QCOMPARE(page.notices.calls, 1);
        QCOMPARE(page.tickets->calls, QStringList{"getKnowledgeList()"});
        QCOMPARE(page.holder->status(), SubscriptionBloc::Status::Loading);
        // The release runs the rest of the load before it returns, so the next line can expect
        // Loaded without spinning an event loop.
        page.users->gates.release(QStringLiteral("getPlanList"));
        QCOMPARE(page.holder->status(), SubscriptionBloc::Status::Loaded);
    }

    // Only the plan list can fail the page; the other two give empty lists.
    void failures_data()
    {
        QTest::addColumn<bool>("plansFail");
        QTest::addColumn<bool>("noticesFail");
        QTest::addColumn<bool>("knowledgeFails");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("noticeCount");
        QTest::addColumn<int>("groupCount");

        // The announcements do arrive in this row, yet the count is 0: a failed plan list stores
        // nothing of what the others brought.
        QTest::newRow("plans fail though announcements came") << true << false << false << "error" << 0 << 0;
        // One group, because the single article has no category and so lands in "General".
        QTest::newRow("announcements fail") << false << true << false << "loaded" << 0 << 1;
        QTest::newRow("help articles fail") << false << false << true << "loaded" << 1 << 0;
    }

    void failures()
    {
        QFETCH(bool, plansFail);
        QFETCH(bool, noticesFail);
        QFETCH(bool, knowledgeFails);
        QFETCH(QString, status);
        QFETCH(int, noticeCount);
        QFETCH(int, groupCount);

        Page page;
        // Both branches are spelled out as Outcome because a failure and a list share no common
        // type for the conditional operator.
        page.users->planLists = {plansFail ? Outcome<QList<PlanModel>>(Failure{"errorServer"})
                                           : Outcome<QList<PlanModel>>(QList<PlanModel>{plan(1)})};
        page.tickets->knowledgeLists = {knowledgeFails
                                            ? Outcome<QList<KnowledgeModel>>(Failure{"errorServer"})
                                            : Outcome<QList<KnowledgeModel>>(QList<KnowledgeModel>{article(1, {})})};
        page.notices.notices = {notice(1)};
        page.notices.fails = noticesFail;

        page.holder->load();

        const SubscriptionState &state = page.holder->state();
        QCOMPARE(statusOf(state), status);
        QCOMPARE(state.notices.size(), noticeCount);
        QCOMPARE(state.knowledge.size(), groupCount);
        if (plansFail) {
            QCOMPARE(state.errorMessage, std::optional<QString>(QStringLiteral("errorServer")));
            QVERIFY(page.holder->hasErrorMessage());
            QCOMPARE(page.holder->errorMessage(), QStringLiteral("errorServer"));
        }
    }

    // A failed load keeps the lists of the last good one; the error message
    // stays after a later success.
    void failedLoadKeepsTheLists()
    {
        Page page;
        // One outcome for each of the three loads: good, failed, good. The help articles need
        // three as well, since they are fetched even when the plans fail.
        page.users->planLists = {QList<PlanModel>{plan(1)}, Failure{"errorServer"}, QList<PlanModel>{plan(2)}};
        page.tickets->knowledgeLists = {QList<KnowledgeModel>{}, QList<KnowledgeModel>{}, QList<KnowledgeModel>{}};
        page.notices.notices = {notice(1)};
        page.holder->load();
        // Changed before the failing load, so that the check for notice(1) below shows the newly
        // fetched announcements were not stored.
        page.notices.notices = {notice(2)};

        page.holder->load();
        QCOMPARE(statusOf(page.holder->state()), QStringLiteral("error"));
        QCOMPARE(ids(page.holder->state().plans), QList<qint64>{1});
        QCOMPARE(page.holder->state().notices, QList<NoticeModel>{notice(1)});

        page.holder->load();
        QCOMPARE(statusOf(page.holder->state()), QStringLiteral("loaded"));
        // A message alone therefore does not mean that the page failed; the status tells that.
        QCOMPARE(page.holder->state().errorMessage, std::optional<QString>(QStringLiteral("errorServer")));
    }

    // An empty list has no first plan to fall back on, so the choice made before the load stays,
    // although plan 4 was never listed.
    void emptyPlanListKeepsTheChosenPlan()
    {
        Page page;
        page.users->planLists = {QList<PlanModel>{}};
        page.tickets->knowledgeLists = {QList<KnowledgeModel>{}};
        page.holder->add(SubscriptionPlanSelected{plan(4)});

        page.holder->load();

        QCOMPARE(statusOf(page.holder->state()), QStringLiteral("loaded"));
        QCOMPARE(page.holder->state().selectedPlan, std::optional<PlanModel>(plan(4)));
    }

    void refreshKeepsTheChoiceById_data()
    {
        QTest::addColumn<qint64>("chosen");
        QTest::addColumn<QList<PlanModel>>("fetched");
        QTest::addColumn<std::optional<PlanModel>>("selected");

        // The id finds the plan again, but its content comes from the new list: the choice becomes
        // "Renamed", not the old "Plan 2".
        QTest::newRow("still listed, with new content") << qint64(2) << QList<PlanModel>{plan(1), plan(2, "Renamed")}
                                                        << std::optional<PlanModel>(plan(2, "Renamed"));
        // The first in the order of the list, not the lowest id: {3, 1} gives plan 3.
        QTest::newRow("gone: the first") << qint64(2) << QList<PlanModel>{plan(3), plan(1)}
                                         << std::optional<PlanModel>(plan(3));
        QTest::newRow("nothing listed: kept") << qint64(2) << QList<PlanModel>{} << std::optional<PlanModel>(plan(2));
    }

    void refreshKeepsTheChoiceById()
    {
        QFETCH(qint64, chosen);
        QFETCH(QList<PlanModel>, fetched);
        QFETCH(std::optional<PlanModel>, selected);

        Page page;
        // The load takes the first list, the refresh the one from the table.
        page.users->planLists = {QList<PlanModel>{plan(1), plan(2)}, fetched};
        page.tickets->knowledgeLists = {QList<KnowledgeModel>{}, QList<KnowledgeModel>{}};
        page.holder->load();
        page.holder->add(SubscriptionPlanSelected{plan(chosen)});
        // Attached after the load and the choice, so the log counts only what the refresh reports.
        Recorder log(*page.holder);

        page.holder->refresh();

        // No loading state on the way.
        QCOMPARE(log.states.size(), 1);
        QCOMPARE(statusOf(page.holder->state()), QStringLiteral("loaded"));
        QCOMPARE(page.holder->state().plans, fetched);
        QCOMPARE(page.holder->state().selectedPlan, selected);
    }

    void failedRefreshChangesNothing()
    {
        Page page;
        page.users->planLists = {QList<PlanModel>{plan(1)}, Failure{"errorServer"}};
        page.tickets->knowledgeLists = {QList<KnowledgeModel>{}, QList<KnowledgeModel>{}};
        page.holder->load();
        // Has to be a copy: a reference could end up comparing the state with itself.
        const SubscriptionState before = page.holder->state();
        Recorder log(*page.holder);

        page.holder->refresh();

        // Unlike a failed load, a failed refresh reports nothing: no error status and no message.
        QCOMPARE(log.states.size(), 0);
        QVERIFY(page.holder->state() == before);
    }

    void choicesFetchNothing()
    {
        Page page;
        Recorder log(*page.holder);

        page.holder->changeBillingCycle(SubscriptionBloc::Cycle::OneTime);
        page.holder->changeBillingCycle(SubscriptionBloc::Cycle::OneTime);        // the same again: nothing new
        page.holder->changeBillingCycle(static_cast<SubscriptionBloc::Cycle>(7)); // not a cycle: ignored
        // The plan need not be listed; nothing has been loaded here.
        page.holder->selectPlan(PlanItem(plan(9)));
        page.holder->selectPlan(PlanItem()); // no plan: ignored

        // Five calls, two states: the first change of cycle and the choice of plan 9.
        QCOMPARE(log.states.size(), 2);
        QCOMPARE(page.holder->state().selectedCycle, BillingCycle::oneTime);
        QCOMPARE(page.holder->selectedCycle(), SubscriptionBloc::Cycle::OneTime);
        QCOMPARE(page.holder->state().selectedPlan, std::optional<PlanModel>(plan(9)));
        QCOMPARE(statusOf(page.holder->state()), QStringLiteral("initial"));
        QVERIFY(page.users->calls.isEmpty());
        QCOMPARE(page.notices.calls, 0);
    }

    // Choosing another plan changes the two rows' marks in place; a new list
    // of other plans resets the rows.
    void planRowsChangeInPlace()
    {
        Page page;
        page.users->planLists = {QList<PlanModel>{plan(1), plan(2), plan(3)}, QList<PlanModel>{plan(4)}};
        page.tickets->knowledgeLists = {QList<KnowledgeModel>{}, QList<KnowledgeModel>{}};
        page.holder->load();
        SubscriptionPlanListModel *rows = page.holder->plans();
        QCOMPARE(rows->data(rows->index(0), SubscriptionPlanListModel::SelectedRole), QVariant(true));

        // Both spies start after the load, so the rows it put in are not counted.
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
        page.holder->selectPlan(PlanItem(plan(3)));
        QCOMPARE(reset.count(), 0);
        // One change for row 0, which loses its mark, and one for row 2, which gains it.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(rows->data(rows->index(0), SubscriptionPlanListModel::SelectedRole), QVariant(false));
        QCOMPARE(rows->data(rows->index(2), SubscriptionPlanListModel::SelectedRole), QVariant(true));

        // Plan 3 is missing from the new list, so plan 4, its first, is chosen and its row comes
        // up marked after the single reset.
        page.holder->refresh();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(rows->count(), 1);
        QCOMPARE(rows->data(rows->index(0), SubscriptionPlanListModel::SelectedRole), QVariant(true));
    }

    // A field not named in the braces is an empty optional, which copyWith reads as "keep".
    // Passing std::nullopt looks the same, so copyWith can replace a chosen plan but not clear it.
    void copyWithKeepsWhatIsLeftOut()
    {
        SubscriptionState state;
        state = state.copyWith({.selectedPlan = plan(1), .errorMessage = QStringLiteral("e")});
        const SubscriptionState next = state.copyWith({.status = SubscriptionStatus::loaded});
        QCOMPARE(next.selectedPlan, std::optional<PlanModel>(plan(1)));
        QCOMPARE(next.errorMessage, std::optional<QString>(QStringLiteral("e")));
        // Never set here, so this is the default cycle.
        QCOMPARE(next.selectedCycle, BillingCycle::monthly);
        // The two differ in status alone, which shows that the comparison takes it into account.
        QVERIFY(!(next == state));
        // None cannot take a value away.
        QVERIFY(next.copyWith({.selectedPlan = std::nullopt}) == next);
    }

    void helpArticlesByCategory()
    {
        // The categories are interleaved so that the order of the groups and the order inside each
        // can both be checked.
        const QList<KnowledgeModel> articles{article(1, QStringLiteral("Setup")), article(2, std::nullopt),
                                             article(3, QStringLiteral("Billing")), article(4, QStringLiteral("Setup")),
                                             article(5, std::nullopt)};
        const QList<KnowledgeCategoryModel> groups = groupKnowledgeByCategory(articles);

        QCOMPARE(groups.size(), 3);
        // Groups come in the order their category first appears, not by alphabet: Setup from
        // article 1, General from article 2, Billing from article 3. Inside a group the articles
        // keep their input order, so Setup holds 1 and 4.
        QCOMPARE(groups.at(0).category, QStringLiteral("Setup"));
        QCOMPARE(groups.at(0).articles, (QList<KnowledgeModel>{articles.at(0), articles.at(3)}));
        QCOMPARE(groups.at(1).category, QStringLiteral("General"));
        QCOMPARE(groups.at(1).articles, (QList<KnowledgeModel>{articles.at(1), articles.at(4)}));
        QCOMPARE(groups.at(2).category, QStringLiteral("Billing"));
        QVERIFY(groupKnowledgeByCategory({}).isEmpty());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed; the row models are used without
// any view.
QTEST_GUILESS_MAIN(TestSubscriptionBloc)
#include "tst_subscription_bloc.moc"
