// TicketBloc and InviteBloc against fakes of their repositories: the states
// each request publishes, on success and on failure, and the invitation
// figures the screen reads.
#include "fake_feature_repositories.h"
#include "holder_states.h"
#include "presentation/holders/invite/invite_bloc.h"
#include "presentation/holders/ticket/ticket_bloc.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace fakes;

namespace {

// Checks the state sequences, repository calls and derived values of TicketBloc and InviteBloc.
// Each test fills a fake repository with outcomes first, then builds the bloc on it, makes a
// request and compares what was published with the fake's call log. The fakes answer during the
// request itself unless a gate holds the call, so most checks follow directly without waiting. The
// small builders at the top make models with just the fields a test needs, and the data tables
// pair each request with its expected states and calls.
TicketModel ticket(qint64 id)
{
    TicketModel model;
    model.id = id;
    model.subject = QStringLiteral("Ticket %1").arg(id);
    return model;
}

// Both parts are optional, so a row can tell an absent code list (nullopt) from one that is
// present but empty.
InviteModel inviteWith(std::optional<QList<InviteCodeModel>> codes, std::optional<InviteStatModel> stat)
{
    InviteModel model;
    model.codes = codes;
    model.stat = stat;
    return model;
}

InviteCodeModel code(const QString &text)
{
    InviteCodeModel model;
    model.code = text;
    return model;
}

// Balances are whole hundredths, so 1234 is read as 12.34; nullopt stands for a figure that was
// not supplied.
InviteStatModel stat(std::optional<qint64> pending, std::optional<qint64> balance)
{
    InviteStatModel model;
    model.commissionPendingBalance = pending;
    model.commissionBalance = balance;
    return model;
}

enum class TicketRequest { list, create, reply, close };

} // namespace

// These declarations let the types serve as data columns. They specialise a Qt template and so
// must stand outside the unnamed namespace, after the types they name.
Q_DECLARE_METATYPE(TicketRequest)
Q_DECLARE_METATYPE(InviteModel)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(QList<fakes::Outcome<fakes::Done>>)
Q_DECLARE_METATYPE(QList<fakes::Outcome<InviteModel>>)

class TestTicketInviteBlocs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // After a create, reply or close the success state shows once, then the
    // list reloads; a failure reloads nothing.
    void ticketRequests_data()
    {
        // The request column picks the method to call, and succeeds picks the outcome scripted for
        // it. The two lists are exact and ordered: a missing, extra or swapped state or call fails
        // the row.
        QTest::addColumn<TicketRequest>("request");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("calls");

        // Appended to each successful change: a create that succeeds gives TicketSubmitting,
        // TicketCreated, TicketLoading, TicketListLoaded, four states in all.
        const QStringList reload{"TicketLoading", "TicketListLoaded"};
        QTest::newRow("list") << TicketRequest::list << true << reload << QStringList{"getTicketList()"};
        QTest::newRow("list fails") << TicketRequest::list << false << QStringList{"TicketLoading", "TicketError"}
                                    << QStringList{"getTicketList()"};
        QTest::newRow("create") << TicketRequest::create << true
                                << QStringList{"TicketSubmitting", "TicketCreated"} + reload
                                << QStringList{"createTicket(Slow, It is slow, 2)", "getTicketList()"};
        // The missing getTicketList() is the point here: after a failure the error state has to
        // stay the last one, and a reload would replace it.
        QTest::newRow("create fails") << TicketRequest::create << false
                                      << QStringList{"TicketSubmitting", "TicketError"}
                                      << QStringList{"createTicket(Slow, It is slow, 2)"};
        QTest::newRow("reply") << TicketRequest::reply << true
                               << QStringList{"TicketSubmitting", "TicketReplied"} + reload
                               << QStringList{"replyTicket(12, Thanks)", "getTicketList()"};
        QTest::newRow("reply fails") << TicketRequest::reply << false << QStringList{"TicketSubmitting", "TicketError"}
                                     << QStringList{"replyTicket(12, Thanks)"};
        // Closing starts with TicketLoading, while create and reply start with TicketSubmitting. A
        // successful close therefore publishes TicketLoading twice, once for itself and once for
        // the reload.
        QTest::newRow("close") << TicketRequest::close << true << QStringList{"TicketLoading", "TicketClosed"} + reload
                               << QStringList{"closeTicket(12)", "getTicketList()"};
        QTest::newRow("close fails") << TicketRequest::close << false << QStringList{"TicketLoading", "TicketError"}
                                     << QStringList{"closeTicket(12)"};
    }

    void ticketRequests()
    {
        QFETCH(TicketRequest, request);
        QFETCH(bool, succeeds);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, calls);

        auto repository = std::make_shared<FakeTicketRepository>();
        // One outcome is scripted for all three changes, as a row makes just one of them and the
        // other two scripts go unused.
        const Outcome<Done> outcome = succeeds ? Outcome<Done>(Done{}) : Outcome<Done>(Failure{"errorTicketClosed"});
        repository->creates = {outcome};
        repository->replies = {outcome};
        repository->closes = {outcome};
        // The list shares the row's success or failure, which the "list fails" row needs.
        repository->ticketLists = {succeeds ? Outcome<QList<TicketModel>>(QList<TicketModel>{ticket(12), ticket(13)})
                                            : Outcome<QList<TicketModel>>(Failure{"errorTicketClosed"})};
        TicketBloc holder(repository);
        // Has to be attached before the request, because the first state is published while the
        // request call is still running.
        Recorder log(holder);

        switch (request) {
        case TicketRequest::list:
            holder.requestTickets();
            break;
        case TicketRequest::create:
            holder.createTicket(QStringLiteral("Slow"), QStringLiteral("It is slow"), 2);
            break;
        case TicketRequest::reply:
            holder.replyTicket(12, QStringLiteral("Thanks"));
            break;
        case TicketRequest::close:
            holder.closeTicket(12);
            break;
        }

        // No waiting is needed: nothing holds the fake's answers, so the whole sequence, reload
        // included, is out when the request returns.
        QCOMPARE(log.kinds(), kinds);
        QCOMPARE(repository->calls, calls);
        if (succeeds) {
            // The kinds compared above end with TicketListLoaded on success, and a mismatch would
            // have left the test already, so the state can be dereferenced here.
            QCOMPARE(holder.stateAs<TicketListLoaded>()->tickets, (QList<TicketModel>{ticket(12), ticket(13)}));
            QCOMPARE(holder.tickets()->count(), 2);
            // The row model is filled from the same list in the same order: row 1 holds the second
            // ticket.
            QCOMPARE(holder.tickets()->ticketAt(1).id(), 13);
        } else {
            // The bloc hands on the failure's key as it is; the key is not turned into readable
            // text at this level.
            QCOMPARE(holder.message(), QStringLiteral("errorTicketClosed"));
        }
    }

    // The reload starts only after the success state is out: a listener sees
    // the success state while the reload has not been asked for yet.
    void successStateComesBeforeTheReload()
    {
        auto repository = std::make_shared<FakeTicketRepository>();
        repository->closes = {Done{}};
        repository->ticketLists = {QList<TicketModel>{}};
        TicketBloc holder(repository);
        // Takes a copy of the call log at the moment TicketClosed is published. Had the reload
        // been asked for earlier, the copy would already contain getTicketList().
        QStringList callsAtSuccess;
        holder.listen([&](const TicketState &state) {
            if (std::holds_alternative<TicketClosed>(state))
                callsAtSuccess = repository->calls;
        });

        holder.closeTicket(5);

        QCOMPARE(callsAtSuccess, QStringList{"closeTicket(5)"});
        // The reload did follow, after the listener had returned.
        QCOMPARE(holder.kind(), TicketBloc::Kind::ListLoaded);
    }

    // A screen that goes when it sees the success state gets no reload.
    void holderGoneAtTheSuccessState()
    {
        auto repository = std::make_shared<FakeTicketRepository>();
        repository->closes = {Done{}};
        repository->ticketLists = {QList<TicketModel>{}};
        auto holder = std::make_unique<TicketBloc>(repository);
        // The listener destroys the bloc while its closeTicket() is still running. After
        // publishing a state the bloc must therefore find out whether it still exists before it
        // touches its members or goes on.
        holder->listen([&](const TicketState &state) {
            if (std::holds_alternative<TicketClosed>(state))
                holder.reset();
        });

        holder->closeTicket(5);

        // First makes sure that the listener ran and removed the holder; otherwise the call check
        // below would say nothing about this case.
        QVERIFY(!holder);
        QCOMPARE(repository->calls, QStringList{"closeTicket(5)"});
    }

    // A reloaded list changes only the rows whose ticket changed; a new
    // ticket resets the rows.
    void ticketRowsChangeInPlace()
    {
        auto repository = std::make_shared<FakeTicketRepository>();
        // Same id and subject as the plain ticket 13, with only the reply status different, so the
        // row keeps its identity and changes its content.
        TicketModel answered = ticket(13);
        answered.replyStatus = 1;
        // Three fetches take these lists in turn: the first fills the rows, the second alters
        // ticket 13, the third adds ticket 14.
        repository->ticketLists = {QList<TicketModel>{ticket(12), ticket(13)}, QList<TicketModel>{ticket(12), answered},
                                   QList<TicketModel>{ticket(12), answered, ticket(14)}};
        TicketBloc holder(repository);
        // The pointer is kept across the reloads, as a view would keep it, so the same model
        // object has to take the new contents.
        TicketListModel *rows = holder.tickets();
        holder.requestTickets();
        QCOMPARE(rows->count(), 2);

        // The spies are attached after the first load, so the signals that filled the empty model
        // are not counted.
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
        holder.requestTickets();
        // Ticket 12 came back equal, so exactly one signal is expected and it starts at row 1. A
        // reset here would make a view drop its selection and scroll position.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(reset.size(), 0);
        QVERIFY(rows->ticketAt(1).hasNewReply());

        holder.requestTickets();
        // The ids are now 12, 13 and 14 instead of 12 and 13, so the rows no longer match one to
        // one and the model resets once.
        QCOMPARE(reset.size(), 1);
        QCOMPARE(rows->count(), 3);
        // Three rows end at index 2; asking for row 3 gives an item that is not valid.
        QVERIFY(!rows->ticketAt(3).isValid());
    }

    // The conversation shows the fetched ticket, or the card's own one when
    // the fetch fails; one whose sheet has gone drops a late answer.
    void conversationFetch_data()
    {
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("messages");
        QTest::newRow("fetched") << true << QStringLiteral("Fetched") << 2;
        // The subject is the one ticket(7) builds for the card, and that ticket has no messages,
        // hence 0.
        QTest::newRow("failed: the card's ticket") << false << QStringLiteral("Ticket 7") << 0;
    }

    void conversationFetch()
    {
        QFETCH(bool, succeeds);
        QFETCH(QString, subject);
        QFETCH(int, messages);

        auto repository = std::make_shared<FakeTicketRepository>();
        TicketModel fetched = ticket(7);
        fetched.subject = QStringLiteral("Fetched");
        // The two messages differ in isMe, which is left at its default for the second, so the
        // check on the first row also shows that the order is kept.
        TicketMessageModel mine;
        mine.message = QStringLiteral("Hello");
        mine.isMe = true;
        TicketMessageModel theirs;
        theirs.message = QStringLiteral("Hi");
        fetched.message = QList<TicketMessageModel>{mine, theirs};
        repository->details = {succeeds ? Outcome<TicketModel>(fetched) : Outcome<TicketModel>(Failure{"errorServer"})};
        // Holds the answer back. Without the gate the fetch would finish inside openConversation()
        // and the loading state could not be seen.
        repository->gates.hold(QStringLiteral("getTicketDetail"));
        TicketBloc holder(repository);
        QObject sheet;

        // The sheet is the object whose life the conversation follows, and the card's ticket is
        // what it shows until the fetch answers.
        TicketConversation *conversation = holder.openConversation(&sheet, TicketItem(ticket(7)));
        QVERIFY(conversation);
        QVERIFY(conversation->loading());
        QCOMPARE(conversation->ticket().subject(), QStringLiteral("Ticket 7"));
        // The fetch is asked for on opening, although its answer is still held.
        QCOMPARE(repository->calls, QStringList{"getTicketDetail(7)"});

        // Lets the held call go on at once, so the checks below need no event loop.
        repository->gates.release(QStringLiteral("getTicketDetail"));
        QVERIFY(!conversation->loading());
        QCOMPARE(conversation->ticket().subject(), subject);
        QCOMPARE(conversation->messages()->count(), messages);
        // The failed row has no messages, so there is no index 0 to read from.
        if (messages > 0) {
            const auto first =
                conversation->messages()->data(conversation->messages()->index(0), TicketMessageListModel::MessageRole);
            QVERIFY(first.value<TicketMessageItem>().isMe());
            QCOMPARE(first.value<TicketMessageItem>().text(), QStringLiteral("Hello"));
        }
    }

    void conversationGoneBeforeTheAnswer()
    {
        auto repository = std::make_shared<FakeTicketRepository>();
        repository->details = {ticket(7)};
        repository->gates.hold(QStringLiteral("getTicketDetail"));
        TicketBloc holder(repository);
        auto sheet = std::make_unique<QObject>();
        // A QPointer turns null when its object is destroyed, which lets the test see the
        // conversation go without owning it.
        QPointer<TicketConversation> conversation = holder.openConversation(sheet.get(), TicketItem(ticket(7)));
        QVERIFY(conversation);
        // Only the sheet is destroyed here; the conversation has to go with it, while the bloc and
        // its pending fetch remain.
        sheet.reset();
        QVERIFY(!conversation);
        // The answer now arrives for a conversation that no longer exists. It has to be dropped,
        // and no further call may follow.
        repository->gates.release(QStringLiteral("getTicketDetail"));
        QCOMPARE(repository->calls, QStringList{"getTicketDetail(7)"});
    }

    // Three openings are refused with a null result: a ticket model without an id, an empty item,
    // and a valid ticket without a sheet to follow. The refusal comes before any request, so the
    // call log stays empty.
    void conversationNeedsATicketId()
    {
        auto repository = std::make_shared<FakeTicketRepository>();
        TicketBloc holder(repository);
        QObject sheet;
        QVERIFY(!holder.openConversation(&sheet, TicketItem(TicketModel{})));
        QVERIFY(!holder.openConversation(&sheet, TicketItem()));
        QVERIFY(!holder.openConversation(nullptr, TicketItem(ticket(1))));
        QVERIFY(repository->calls.isEmpty());
    }

    // Each row scripts two queues, one for making a code and one for fetching the invitation. An
    // empty queue means that the row expects no such call.
    void inviteRequests_data()
    {
        QTest::addColumn<bool>("generate");
        QTest::addColumn<QList<Outcome<Done>>>("generated");
        QTest::addColumn<QList<Outcome<InviteModel>>>("fetched");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QStringList>("calls");

        const InviteModel fresh = inviteWith(QList<InviteCodeModel>{code("NEW1")}, std::nullopt);
        QTest::newRow("load") << false << QList<Outcome<Done>>{} << QList<Outcome<InviteModel>>{fresh}
                              << QStringList{"InviteLoading", "InviteLoaded"} << QStringList{"getInviteInfo()"};
        QTest::newRow("load fails") << false << QList<Outcome<Done>>{}
                                    << QList<Outcome<InviteModel>>{Failure{"errorServer"}}
                                    << QStringList{"InviteLoading", "InviteError"} << QStringList{"getInviteInfo()"};
        // There is no InviteLoading between the two states: the fetch after a new code runs under
        // InviteGenerating, unlike the ticket reload, which publishes its own loading state.
        QTest::newRow("new code") << true << QList<Outcome<Done>>{Done{}} << QList<Outcome<InviteModel>>{fresh}
                                  << QStringList{"InviteGenerating", "InviteLoaded"}
                                  << QStringList{"generateInviteCode()", "getInviteInfo()"};
        // The refusal ends the request, so getInviteInfo() is not called and nothing is scripted
        // for it.
        QTest::newRow("new code refused")
            << true << QList<Outcome<Done>>{Failure{"errorInviteLimit"}} << QList<Outcome<InviteModel>>{}
            << QStringList{"InviteGenerating", "InviteError"} << QStringList{"generateInviteCode()"};
        // The code was made, but the fetch that should show it failed, so the request still ends
        // in InviteError. The two calls tell this row from the refused one.
        QTest::newRow("reload after the new code fails")
            << true << QList<Outcome<Done>>{Done{}} << QList<Outcome<InviteModel>>{Failure{"errorServer"}}
            << QStringList{"InviteGenerating", "InviteError"} << QStringList{"generateInviteCode()", "getInviteInfo()"};
    }

    void inviteRequests()
    {
        QFETCH(bool, generate);
        QFETCH(QList<Outcome<Done>>, generated);
        QFETCH(QList<Outcome<InviteModel>>, fetched);
        QFETCH(QStringList, kinds);
        QFETCH(QStringList, calls);

        auto repository = std::make_shared<FakeInviteRepository>();
        repository->generates = generated;
        repository->invites = fetched;
        InviteBloc holder(repository);
        Recorder log(holder);

        if (generate)
            holder.generateCode();
        else
            holder.load();

        QCOMPARE(log.kinds(), kinds);
        QCOMPARE(repository->calls, calls);
        // The final state chooses the check: a loaded one must give the scripted code, and an
        // error must carry a message.
        if (holder.stateAs<InviteLoaded>())
            QCOMPARE(holder.inviteCode(), std::optional<QString>(QStringLiteral("NEW1")));
        else
            QVERIFY(!holder.message().isEmpty());
    }

    // The same amounts are expected in two forms: as doubles in whole units, and as integers in
    // hundredths, which carry no rounding.
    void inviteFigures_data()
    {
        QTest::addColumn<InviteModel>("invite");
        QTest::addColumn<std::optional<QString>>("inviteCode");
        QTest::addColumn<double>("pending");
        QTest::addColumn<double>("total");
        QTest::addColumn<qint64>("pendingHundredths");
        QTest::addColumn<qint64>("totalHundredths");

        QTest::newRow("no codes, no statistics") << inviteWith(std::nullopt, std::nullopt) << std::optional<QString>()
                                                 << 0.0 << 0.0 << qint64(0) << qint64(0);
        // An empty code list gives the same answer as an absent one: no code, rather than an empty
        // string.
        QTest::newRow("an empty code list") << inviteWith(QList<InviteCodeModel>{}, std::nullopt)
                                            << std::optional<QString>() << 0.0 << 0.0 << qint64(0) << qint64(0);
        // The total is pending plus balance: 1234 + 500 = 1734 hundredths, or 17.34. Of the two
        // codes the one listed first is used.
        QTest::newRow("the first code") << inviteWith(QList<InviteCodeModel>{code("A1"), code("B2")}, stat(1234, 500))
                                        << std::optional<QString>(QStringLiteral("A1")) << 12.34 << 17.34
                                        << qint64(1234) << qint64(1734);
        // An absent pending figure counts as 0 and does not make the total absent: 0 + 250 = 250
        // hundredths, or 2.5.
        QTest::newRow("pending absent") << inviteWith(std::nullopt, stat(std::nullopt, 250)) << std::optional<QString>()
                                        << 0.0 << 2.5 << qint64(0) << qint64(250);
    }

    void inviteFigures()
    {
        QFETCH(InviteModel, invite);
        QFETCH(std::optional<QString>, inviteCode);
        QFETCH(double, pending);
        QFETCH(double, total);
        QFETCH(qint64, pendingHundredths);
        QFETCH(qint64, totalHundredths);

        // The state is read directly first, then through a bloc that loaded the same invitation;
        // both paths have to agree on code and amounts.
        const InviteLoaded loaded{invite};
        QCOMPARE(loaded.inviteCode(), inviteCode);
        // QCOMPARE allows a tiny relative difference between doubles, but an expected 0.0 has to
        // match exactly.
        QCOMPARE(loaded.pendingCommission(), pending);
        QCOMPARE(loaded.totalCommission(), total);

        auto repository = std::make_shared<FakeInviteRepository>();
        repository->invites = {invite};
        InviteBloc holder(repository);
        holder.load();
        QCOMPARE(holder.inviteCode(), inviteCode);
        QCOMPARE(holder.pendingCommission(), pending);
        QCOMPARE(holder.totalCommission(), total);
        QCOMPARE(holder.pendingHundredths(), pendingHundredths);
        QCOMPARE(holder.totalHundredths(), totalHundredths);
    }
};

// The main function makes a core application without a GUI, so the test runs where no display is
// available.
QTEST_GUILESS_MAIN(TestTicketInviteBlocs)
#include "tst_ticket_invite_blocs.moc"
