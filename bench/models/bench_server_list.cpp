// Decodes a panel server list of 10,000 nodes from its reply text and encodes
// it back to the stored "server_list" text, and prints how long each takes.
//
//   palvenor-bench-models [nodes] [rounds]
#include "domain/models/server_model.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A reply of the server fetch with `count` nodes of mixed protocols.
QByteArray panelReply(int count)
{
    static const char *const kProtocols[] = {"vless", "vmess", "trojan", "shadowsocks", "hysteria2"};
    QByteArray text = R"({"data": [)";
    // A guess at the bytes per node, 7,000,000 for 10,000 nodes; it only spares regrowing, and a
    // longer text still fits.
    text.reserve(count * 700);
    for (int i = 0; i < count; ++i) {
        const char *protocol = kProtocols[i % 5];
        if (i)
            text += ',';
        // Each arg() fills every place of the lowest marker left, so the order of the calls
        // matters and %1 serves id, name, host and sort alike. Node 1234 gets region 34, ports 677
        // and 8677 and protocol hysteria2. Numbers given as text, such as "2", "1.5" and "1", and
        // the null fields make the decoder handle mixed types.
        text +=
            QStringLiteral(
                R"({"id": %1, "group_id": [1, "2", %2], "name": "Node %1 · Region %2", "parent_id": null,)"
                R"( "host": "node%1.example.net", "port": %3, "server_port": %4, "cipher": "aes-128-gcm",)"
                R"( "rate": "1.5", "tags": ["fast", "region-%2"], "network": "ws",)"
                R"( "network_settings": {"path": "/ws/%1", "headers": {"Host": "cdn%1.example.net"}},)"
                R"( "tls": "1", "tls_settings": {"server_name": "node%1.example.net", "allow_insecure": 0},)"
                R"( "flow": "xtls-rprx-vision", "protocol": "%5", "protocol_settings": {"method": "aes-128-gcm", "alpn": ["h2", "http/1.1"]},)"
                R"( "obfs_settings": null, "created_at": 1700000000, "updated_at": 1709830800.5,)"
                R"( "sort": %1, "show": 1, "type": "%5"})")
                .arg(i)
                .arg(i % 40)
                .arg(443 + i % 1000)
                .arg(8443 + i % 1000)
                .arg(QLatin1String(protocol))
                .toUtf8();
    }
    text += "]}";
    return text;
}

double median(std::vector<double> values)
{
    // Works on its own copy, so the caller's order stays. Seven values give index 3; an even count
    // gives the upper of the two middle ones. The list must not be empty, which the minimum of one
    // round ensures.
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // atoi gives 0 for text that is no number, which max turns into 1.
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const QByteArray reply = panelReply(count);

    std::vector<double> parseMs, decodeMs, encodeMs;
    qsizetype storedBytes = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const QJsonDocument document = QJsonDocument::fromJson(reply);
        // The timer is not restarted here, so the decode reading below includes the parse: 40 ms
        // of parsing and 60 ms of records are stored as 40 and 100.
        parseMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        const QList<ServerModel> servers =
            ServerModel::listFromJson(document.object().value(QLatin1String("data")).toArray());
        decodeMs.push_back(double(timer.nsecsElapsed()) / 1e6);

        timer.restart();
        const QByteArray stored = ServerModel::listToJsonText(servers);
        encodeMs.push_back(double(timer.nsecsElapsed()) / 1e6);

        // Checked outside the timed stretches; a decoder that dropped nodes would otherwise look
        // fast.
        if (servers.size() != count) {
            std::fprintf(stderr, "decoded %lld nodes, expected %d\n", static_cast<long long>(servers.size()), count);
            return 1;
        }
        storedBytes = stored.size();
    }

    const double parse = median(parseMs);
    const double decode = median(decodeMs);
    const double encode = median(encodeMs);
    std::printf("server list: %d nodes, reply %.1f MB, stored form %.1f MB, median of %d rounds\n", count,
                double(reply.size()) / 1e6, double(storedBytes) / 1e6, rounds);
    std::printf("  decode (parse + records): %8.2f ms  (JSON parse alone %.2f ms)\n", decode, parse);
    std::printf("  encode (records + text):  %8.2f ms\n", encode);
    // The parse is already inside decode and is not added again. This is the sum of two medians,
    // not the median of each round's sum.
    std::printf("  total:                    %8.2f ms\n", decode + encode);
    return 0;
}
