// Times the Zentar server list page with a large node list: the page opened
// on a node holder showing N generated nodes (default 2,000) until its first
// frame; every continent opened until the next frame; a scroll from top to
// bottom in steps of 120 units with a frame each (median and worst frame);
// a jump by the side index; a search letter and a probe result until the
// next frame. Offscreen; prints its figures.
//
//     QT_QPA_PLATFORM=offscreen build/bench/zentar/palvenor-bench-zentar-page [nodes] [rounds]
#include "frame_figures.h"
#include "resident_memory.h"

#include "domain/repositories/server_repository.h"
#include "holder_doubles.h"
#include "presentation/holders/node/node_bloc.h"
#include "presentation/zentar/servers/zentar_server_list_view.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>

// A statically linked QML plugin has to be imported by name, or its types may never be registered.
// The macro belongs at global scope, outside the namespace below.
Q_IMPORT_QML_PLUGIN(PalvenorPlugin)

namespace {

// Serves a generated list at once: names over many countries and all
// continents, in Latin and Cyrillic letters, as panels write them.
class GeneratedServers final : public ServerRepository
{
public:
    explicit GeneratedServers(int count)
    {
        // The loop below starts at 1, so the first node uses entry 1 ("Seoul-1") and "Tokyo" first
        // appears at node 25, where the 25 patterns wrap round.
        static const char *const kNames[] = {
            "Tokyo %1",
            "Seoul-%1",
            "Singapore %1",
            "Hong Kong %1 IPLC",
            "US Los Angeles %1",
            "New York %1",
            "London-%1",
            "Germany Frankfurt %1",
            "Paris %1",
            "Amsterdam %1",
            "Sydney %1",
            "Toronto %1",
            "Russia Moscow %1",
            "Istanbul %1",
            "Brazil Sao Paulo %1",
            "Helsinki %1",
            "Stockholm %1",
            "Warsaw %1",
            "Германия Франкфурт %1",
            "Казахстан %1",
            "ЮАР %1",
            "Dubai %1",
            "Argentina %1",
            "Narnia-%1",
            "Relay_%1 Edge",
        };
        // The index i % 5 relies on exactly five entries here. As 5 divides the 25 names, a given
        // name pattern always gets the same type: nodes 1 and 26 are both Seoul and trojan.
        const char *types[] = {"vless", "trojan", "vmess", "shadowsocks", "hysteria2"};
        for (int i = 1; i <= count; ++i) {
            QJsonObject node{{QStringLiteral("id"), i},
                             {QStringLiteral("name"), QString::fromUtf8(kNames[i % std::size(kNames)]).arg(i)},
                             {QStringLiteral("type"), QString::fromLatin1(types[i % 5])},
                             {QStringLiteral("host"), QStringLiteral("node%1.example.net").arg(i)},
                             {QStringLiteral("port"), 443},
                             {QStringLiteral("rate"), i % 7 == 0 ? QStringLiteral("2") : QStringLiteral("1")}};
            // Nodes pass through the JSON decoder like panel data; the latency is set on the
            // decoded record afterwards.
            m_list.append(ServerModel::fromJson(node));
            // Every fourth node stays without a latency, so the page shows both kinds of row. The
            // others get 0 to 398, for example 36 for i = 1.
            if (i % 4)
                m_list.last().latency = (i * 37) % 400 - 1;
        }
    }
    // The coroutine returns without suspending, so main() can load the list without running an
    // event loop.
    QCoro::Task<QList<ServerModel>> getServerList() override { co_return m_list; }
    std::optional<QList<ServerModel>> getCachedServerList() override { return m_list; }
    // This is the fifth node, id 5. For a shorter list value(4) yields a default-constructed
    // record rather than reading out of range.
    std::optional<ServerModel> getLastServer() override { return m_list.value(4); }
    QCoro::Task<> saveLastServer(ServerModel) override { co_return; }
    QList<qint64> getFavoriteServerIds() override { return {}; }
    QCoro::Task<> toggleFavorite(qint64) override { co_return; }
    QCoro::Task<std::optional<qint64>> pingServer(ServerModel) override { co_return 42; }
    QCoro::Task<LatencyMap> pingServers(QList<ServerModel> servers) override
    {
        // One node answers, so one row changes.
        LatencyMap map;
        // The counter makes consecutive answers differ: 31, 32 and so on, wrapping within 30 to
        // 79. A constant would leave the row unchanged from the second round on and there would be
        // nothing to redraw. Fewer than two servers give an empty map.
        if (servers.size() > 1 && servers.at(1).id)
            map.insert(*servers.at(1).id, 30 + (++m_probes % 50));
        co_return map;
    }

private:
    QList<ServerModel> m_list;
    int m_probes = 0;
};

// The row of the header of the n-th shown continent; -1 without one.
int headerRow(ZentarServerList &servers, int n)
{
    // Starting at -1 makes the first header number 0. The counter moves only on continent rows,
    // because && skips the increment for other kinds.
    int seen = -1;
    for (int i = 0; i < servers.rows()->count(); ++i) {
        if (servers.rows()->rowAt(i)->kind == zentar::Row::Kind::continent && ++seen == n)
            return i;
    }
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before Qt Quick Controls is loaded, since the style is chosen then and cannot
    // be changed afterwards.
    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication app(argc, argv);
    // toInt gives 0 for text that is not a number, which max raises to 1.
    const int count = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 2000;
    const int rounds = argc > 2 ? std::max(1, QByteArray(argv[2]).toInt()) : 3;

    registerHolderDoubles();
    auto repository = std::make_shared<GeneratedServers>(count);
    NodeBloc nodes(repository);
    nodes.load();
    // No event loop has run since load(), so this passes only if the holder finished within the
    // call. Stopping here avoids printing figures for an empty or partial page.
    if (nodes.kind() != NodeBloc::Kind::Loaded || nodes.servers()->count() != count) {
        std::fprintf(stderr, "the holder did not load the list\n");
        return 1;
    }
    FakeUserBloc user;
    user.setState(QStringLiteral("UserLoaded"),
                  {{QStringLiteral("subscribeInfo"), QVariantMap{{QStringLiteral("plan_id"), 1}}}});
    FakeVpnBloc vpn;
    // Ids start at 1, so server 9 is the ninth generated node and its row is the connected one; a
    // list of fewer than nine nodes has no such row.
    vpn.setState(QStringLiteral("VpnState"), {{QStringLiteral("status"), QStringLiteral("connected")},
                                              {QStringLiteral("server"), QVariantMap{{QStringLiteral("id"), 9}}}});

    // Declared after the holders, so the engine is destroyed before the objects its pages refer
    // to.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(400, 820);
    window.show();
    // The component is built once, before any timer starts, so the opening figure covers creating
    // the page and drawing it but not loading its QML.
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Palvenor/zentar/pages/ZentarNodesPage.qml")));
    if (component.isError()) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    const double rssBefore = residentMegabytes();

    Figures open, openAll, scroll, indexJump, search, probe;
    int rows = 0;
    double rssOpen = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // Initial properties are set before the page's bindings are first evaluated, so it never
        // runs without its holders. The holders stay owned by main().
        QObject *made =
            component.createWithInitialProperties({{QStringLiteral("nodeHolder"), QVariant::fromValue(&nodes)},
                                                   {QStringLiteral("vpnHolder"), QVariant::fromValue(&vpn)},
                                                   {QStringLiteral("userHolder"), QVariant::fromValue(&user)}});
        auto *page = qobject_cast<QQuickItem *>(made);
        // Covers both a failed creation and a root object that is not an item, as qobject_cast
        // passes null through.
        if (!page) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return 1;
        }
        // Sets only the visual parent, which makes the page part of the window's scene. Ownership
        // stays with this loop, which deletes the page at its end.
        page->setParentItem(window.contentItem());
        page->setSize(QSizeF(400, 820));
        renderFrame(window);
        open.add(msSince(timer));

        auto *servers = page->property("servers").value<ZentarServerList *>();
        auto *list = page->findChild<QQuickItem *>(QStringLiteral("zentarServersList"));
        timer.restart();
        // Bottom up, so the header rows above stay where they are.
        for (int continent = int(servers->indexLabels().size()) - 1; continent >= 0; --continent)
            servers->toggleContinent(headerRow(*servers, continent));
        renderFrame(window);
        openAll.add(msSince(timer));
        // Overwritten in each round; the printed count is that of the last one, taken while all
        // continents are open and no search is set.
        rows = servers->rows()->count();

        // Scroll to the end in steps of 120 units, a frame each.
        QMetaObject::invokeMethod(list, "forceLayout");
        // The cap bounds the scroll at 480,000 units, in case the end of the list is never
        // reported.
        for (int step = 0; step < 4000; ++step) {
            // Read anew for each step because ListView estimates its content size from the rows it
            // has created and may correct the position. The read comes before the timer restart,
            // so it is not counted.
            const qreal before = list->property("contentY").toReal();
            timer.restart();
            list->setProperty("contentY", before + 120);
            renderFrame(window);
            scroll.add(msSince(timer));
            if (list->property("atYEnd").toBool())
                break;
        }

        // The side index: back to the first continent's header.
        timer.restart();
        // Finding the row through openFromIndex is part of the timed jump, as it would be for a
        // user touching the index.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, servers->openFromIndex(0)),
                                  Q_ARG(int, 1 /* ListView.Beginning */));
        renderFrame(window);
        indexJump.add(msSince(timer));

        timer.restart();
        servers->setSearch(QStringLiteral("f"));
        renderFrame(window);
        search.add(msSince(timer));
        // The search is cleared and drawn outside the timed part, so the probe below starts from
        // the full list again.
        servers->setSearch(QString());
        renderFrame(window);

        timer.restart();
        nodes.pingAll();
        renderFrame(window);
        probe.add(msSince(timer));

        // Sampled while the page still exists; the highest value over the rounds is kept.
        rssOpen = std::max(rssOpen, residentMegabytes());
        delete made;
        // No event loop runs in this program, so objects released with deleteLater would pile up
        // over the rounds. Sending their events by hand clears them before the next page is
        // opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::printf("Zentar server list with %d nodes, %d rounds (offscreen, one frame = render + read back)\n", count,
                rounds);
    std::printf("  open to first frame:          %s\n", qPrintable(open.text()));
    std::printf("  open every continent:         %s, %d rows\n", qPrintable(openAll.text()), rows);
    std::printf("  scroll top to bottom, frames: %s\n", qPrintable(scroll.text()));
    std::printf("  side index jump to frame:     %s\n", qPrintable(indexJump.text()));
    std::printf("  search letter to frame:       %s\n", qPrintable(search.text()));
    std::printf("  probe result to frame:        %s\n", qPrintable(probe.text()));
    std::printf("  resident memory: %.1f MB before the page, %.1f MB with the list open\n", rssBefore, rssOpen);
    return 0;
}
