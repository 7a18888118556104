// palvenor-config: prints the sing-box configuration the app would write for
// a node. Support engineers use it to check what a panel node turns into.
//
//   palvenor-config [--mode rule|global|direct] [FILE]
//
// Reads the server map as JSON from FILE or standard input. On success the
// document goes to standard output; on failure the error goes to standard
// error and the exit status is 1 (2 for a usage error).
#include "config_generator/config_errors.h"
#include "config_generator/singbox_config_generator.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <iostream>

namespace {

int usage(const char *problem)
{
    if (problem)
        std::cerr << "palvenor-config: " << problem << "\n";
    std::cerr << "usage: palvenor-config [--mode rule|global|direct] [FILE]\n"
                 "Reads a node's server map (JSON) from FILE or standard input and prints\n"
                 "the sing-box configuration document the app would write for it.\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QString mode = QStringLiteral("rule");
    QString path;
    const QStringList args = app.arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            usage(nullptr);
            return 0;
        }
        if (arg == QLatin1String("--mode")) {
            if (i + 1 >= args.size())
                return usage("--mode needs a value");
            mode = args.at(++i);
        } else if (arg.startsWith(QLatin1String("--mode="))) {
            mode = arg.mid(7);
        } else if (arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-")) {
            return usage(("unknown option " + arg.toStdString()).c_str());
        } else if (path.isEmpty()) {
            path = arg;
        } else {
            return usage("only one file may be given");
        }
    }
    if (mode != QLatin1String("rule") && mode != QLatin1String("global") && mode != QLatin1String("direct"))
        return usage("the mode must be rule, global or direct");

    QFile file;
    bool opened = false;
    if (path.isEmpty() || path == QLatin1String("-")) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(path);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        std::cerr << "palvenor-config: cannot read " << (path.isEmpty() ? "standard input" : path.toStdString()) << ": "
                  << file.errorString().toStdString() << "\n";
        return 1;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        std::cerr << "palvenor-config: the server map is not valid JSON: " << parseError.errorString().toStdString()
                  << " (at byte " << parseError.offset << ")\n";
        return 1;
    }
    if (!document.isObject()) {
        std::cerr << "palvenor-config: the server map must be a JSON object\n";
        return 1;
    }

    corvane::SingboxConfigOptions options;
    options.proxyMode = mode;
    try {
        const auto config = corvane::SingboxConfigGenerator::generate(options, document.object().toVariantMap());
        std::cout << config.toJsonString() << std::endl;
    } catch (const corvane::ConfigGenerationError &error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
