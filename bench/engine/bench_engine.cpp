// Times the engine's two paths and prints the figures:
//  1. generating and serialising the configuration, per protocol sample;
//  2. connect -> "connected" through the real plug-in and the stand-in core,
//     with the plug-in's real delays (the one-second start check included).
//
//   bench_engine [SAMPLES_DIR]
#include "config_generator/singbox_config_generator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef BENCH_WITH_PLUGIN
#include "connect_bench.h"
#endif

namespace {

void benchGeneration(const QString &samplesDir)
{
    std::printf("generate + serialise (median of 2000 runs):\n");
    const QStringList files = QDir(samplesDir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(QDir(samplesDir).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QVariantMap node = QJsonDocument::fromJson(file.readAll()).object().toVariantMap();
        corvane::SingboxConfigOptions options;
        options.clashApiSecret = QStringLiteral("0123456789abcdef0123456789abcdef");
        std::vector<qint64> runs;
        runs.reserve(2000);
        size_t bytes = 0;
        for (int i = 0; i < 2000; ++i) {
            QElapsedTimer timer;
            timer.start();
            const std::string text = corvane::SingboxConfigGenerator::generate(options, node).toJsonString();
            runs.push_back(timer.nsecsElapsed());
            bytes = text.size();
        }
        std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
        std::printf("  %-22s %8.1f us  (%zu bytes)\n", qPrintable(name), double(runs[runs.size() / 2]) / 1000.0, bytes);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString samples = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(SAMPLES_DIR);
    benchGeneration(samples);
#ifdef BENCH_WITH_PLUGIN
    return benchConnect();
#else
    return 0;
#endif
}
