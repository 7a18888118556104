// Times the Nodes tab with a large node list: the page opened on a holder
// showing N generated nodes (default 2,000) until its first frame, a scroll
// by one page until the next frame, a favourite and a latency change until
// the next frame (with the rows each one touched), and the resident memory
// with the list open. Offscreen; prints its figures.
//
//     QT_QPA_PLATFORM=offscreen build/bench/nodes/palvenor-bench-nodes [nodes] [rounds]
#include "frame_figures.h"
#include "resident_memory.h"

#include "domain/repositories/server_repository.h"
#include "presentation/holders/node/node_bloc.h"
#include "presentation/shell/app_blocs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>

// Builds the node page anew in each round on one loaded holder, then scrolls it, toggles a
// favourite and asks for latencies, timing each step until a frame is rendered. The generated
// repository behind the holder answers without suspending, so the steps can follow one another
// with no event loop run between them. Holder, engine and window outlive the rounds, so favourites
// and latencies carry over from one round to the next, while the page and its scroll position
// start afresh.
Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

// Serves a generated list at once and remembers favourites.
class GeneratedServers final : public ServerRepository
{
public:
    // Ids run from 1 to count and match the row order here. Node 1 is a trojan node and node 5 a
    // vless one; nodes 7, 14 and so on get the rate 1.5.
    explicit GeneratedServers(int count)
    {
        const char *types[] = {"vless", "trojan", "vmess", "shadowsocks", "hysteria2"};
        for (int i = 1; i <= count; ++i) {
            m_list.append(ServerModel::fromJson(
                QJsonObject{{QStringLiteral("id"), i},
                            {QStringLiteral("name"), QStringLiteral("Node %1").arg(i)},
                            {QStringLiteral("type"), QString::fromLatin1(types[i % 5])},
                            {QStringLiteral("host"), QStringLiteral("node%1.example.net").arg(i)},
                            {QStringLiteral("port"), 443},
                            {QStringLiteral("rate"), i % 7 == 0 ? QStringLiteral("1.5") : QStringLiteral("1")}}));
        }
    }
    QCoro::Task<QList<ServerModel>> getServerList() override { co_return m_list; }
    std::optional<QList<ServerModel>> getCachedServerList() override { return m_list; }
    std::optional<ServerModel> getLastServer() override { return std::nullopt; }
    QCoro::Task<> saveLastServer(ServerModel) override { co_return; }
    QList<qint64> getFavoriteServerIds() override { return m_favourites; }
    QCoro::Task<> toggleFavorite(qint64 id) override
    {
        // removeOne() reports whether the id was there, so a second call with the same id undoes
        // the first.
        if (!m_favourites.removeOne(id))
            m_favourites.append(id);
        co_return;
    }
    QCoro::Task<std::optional<qint64>> pingServer(ServerModel) override { co_return 42; }
    QCoro::Task<LatencyMap> pingServers(QList<ServerModel> servers) override
    {
        // One node answers, so one row changes.
        LatencyMap map;
        // The figure moves with each call, 31, 32 and so on up to 79, then 30 again. A repeated
        // value might leave the row unchanged and nothing to measure.
        if (!servers.isEmpty() && servers.first().id)
            map.insert(*servers.first().id, 30 + (++m_probes % 50));
        co_return map;
    }

private:
    QList<ServerModel> m_list;
    QList<qint64> m_favourites;
    int m_probes = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // Set before any control is loaded, since Qt Quick Controls settles its style once per
    // process.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication app(argc, argv);
    // Text that is no number reads as 0; with no rounds the timings print as "none".
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
    const int rounds = argc > 2 ? QByteArray(argv[2]).toInt() : 5;

    auto repository = std::make_shared<GeneratedServers>(count);
    NodeBloc holder(repository);
    holder.load();
    // Can be asked straight after load() only because the repository answers without suspending.
    if (holder.kind() != NodeBloc::Kind::Loaded || holder.servers()->count() != count) {
        std::fprintf(stderr, "the holder did not load the list\n");
        return 1;
    }
    AppBlocs::instance()->setNode(&holder);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(400, 820);
    window.show();
    // Loaded once, ahead of the rounds, so "open" covers creating the page and drawing it, not
    // loading its QML file.
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Palvenor/palvenor/pages/PalvenorNodesPage.qml")));
    if (component.isError()) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    // Read with the engine, the window and the loaded list already in place, so the rise to the
    // later figure is mostly the page's.
    const double rssBefore = residentMegabytes();

    Figures open, scroll, favourite, latency;
    int favouriteRows = 0;
    int latencyRows = 0;
    double rssOpen = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // The holder is handed over as an initial property, so the page's bindings see it from the
        // start rather than first running without it.
        QObject *made =
            component.createWithInitialProperties({{QStringLiteral("nodeHolder"), QVariant::fromValue(&holder)}});
        auto *page = qobject_cast<QQuickItem *>(made);
        page->setParentItem(window.contentItem());
        // Becoming a child of the content item gives no size, so the page is set to the window's
        // 400 by 820.
        page->setSize(QSizeF(400, 820));
        renderFrame(window);
        open.add(msSince(timer));

        auto *list = page->findChild<QQuickItem *>(QStringLiteral("nodesList"));
        for (int step = 0; step < 10; ++step) {
            timer.restart();
            // Moves on by one visible height. Ten steps a round give 50 timings in the default
            // five rounds.
            list->setProperty("contentY", list->property("contentY").toReal() + list->height());
            renderFrame(window);
            scroll.add(msSince(timer));
        }

        int rows = 0;
        // Both ends of a changed range count: rows 3 to 5 add 3. A row reported twice is counted
        // twice.
        const auto counting = QObject::connect(
            holder.servers(), &QAbstractItemModel::dataChanged,
            [&rows](const QModelIndex &from, const QModelIndex &to) { rows += to.row() - from.row() + 1; });
        timer.restart();
        // A different node each round, beginning with node 1, so each round adds a favourite
        // instead of taking the last one away.
        holder.toggleFavorite(1 + round);
        renderFrame(window);
        favourite.add(msSince(timer));
        // Overwritten each round, so the printed row count is the last round's, not a sum.
        favouriteRows = rows;

        rows = 0;
        timer.restart();
        holder.pingAll();
        renderFrame(window);
        latency.add(msSince(timer));
        latencyRows = rows;
        // The holder's model outlives the round but the counter does not; a connection left in
        // place would write to a variable that is gone.
        QObject::disconnect(counting);

        rssOpen = std::max(rssOpen, residentMegabytes());
        delete made;
        // No event loop runs here, so objects the page left to deleteLater() are freed by hand;
        // otherwise they would pile up and swell the next round's memory figure.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::printf("Nodes tab with %d nodes, %d rounds (offscreen)\n", count, rounds);
    std::printf("  open to first frame:        %s\n", qPrintable(open.text()));
    std::printf("  scroll one page to frame:   %s\n", qPrintable(scroll.text()));
    std::printf("  favourite change to frame:  %s, rows changed: %d\n", qPrintable(favourite.text()), favouriteRows);
    std::printf("  latency change to frame:    %s, rows changed: %d\n", qPrintable(latency.text()), latencyRows);
    std::printf("  resident memory: %.1f MB before the page, %.1f MB with the list open\n", rssBefore, rssOpen);
    // The holder lives in this function, so the shared instance lets go of it before it is
    // destroyed.
    AppBlocs::instance()->clear();
    return 0;
}
