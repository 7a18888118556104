// PlanListBloc against a fake user repository: the list, a failure and
// Retry, and a list that lands after the screen went.
#include "fake_feature_repositories.h"
#include "holder_states.h"
#include "presentation/holders/plan/plan_list_bloc.h"

#include <QTest>

using namespace fakes;

namespace {

// The name follows from the id, so plan(2) is "Plan 2" and a row can be checked by its name.
PlanModel plan(qint64 id)
{
    PlanModel model;
    model.id = id;
    model.name = QStringLiteral("Plan %1").arg(id);
    return model;
}

} // namespace

class TestPlanListBloc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failureThenRetry()
    {
        auto repository = std::make_shared<FakeUserRepository>();
        // Each load() takes the next outcome: the first one fails, the second brings two plans.
        repository->planLists = {Failure{"errorNetworkConnection"}, QList<PlanModel>{plan(1), plan(2)}};
        PlanListBloc holder(repository);
        Recorder log(holder);
        // The holder is Loading from the start and the first load() reports no change for it, so
        // the log below begins with PlanListError.
        QCOMPARE(holder.kind(), PlanListBloc::Kind::Loading);

        holder.load();
        QCOMPARE(holder.kind(), PlanListBloc::Kind::Error);
        QCOMPARE(holder.message(), QStringLiteral("errorNetworkConnection"));
        QCOMPARE(holder.plans()->count(), 0);

        holder.load(); // Retry: the spinner first
        QCOMPARE(log.kinds(), (QStringList{"PlanListError", "PlanListLoading", "PlanListLoaded"}));
        QCOMPARE(holder.plans()->count(), 2);
        QCOMPARE(holder.plans()->planAt(1).name(), QStringLiteral("Plan 2"));
        // Row 2 is one past the last of two rows: planAt answers with an invalid item.
        QVERIFY(!holder.plans()->planAt(2).isValid());
        QCOMPARE(holder.message(), QString());
    }

    void listAfterTheScreenWentIsDropped()
    {
        auto repository = std::make_shared<FakeUserRepository>();
        repository->planLists = {QList<PlanModel>{plan(1)}};
        // With the gate held, load() returns while its fetch still waits.
        repository->gates.hold(QStringLiteral("getPlanList"));
        auto holder = std::make_unique<PlanListBloc>(repository);
        holder->load();
        // Closing has to come before the release; otherwise the list would land in an open holder
        // and the test would prove nothing.
        holder->close();
        repository->gates.release(QStringLiteral("getPlanList"));
        QCOMPARE(holder->kind(), PlanListBloc::Kind::Loading);
        QCOMPARE(holder->plans()->count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPlanListBloc)
#include "tst_plan_list_bloc.moc"
