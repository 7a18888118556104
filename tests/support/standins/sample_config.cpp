/*
 * Reads a sample node's JSON as a map and has the app's own generator turn it, with the given
 * local ports and secret, into the configuration text.
 */
#include "sample_config.h"

#include "config_generator/singbox_config_generator.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

QString generatedConfig(quint16 proxyPort, quint16 controllerPort, const QString &secret)
{
    QFile sample(QStringLiteral(PALVENOR_SAMPLES_DIR "/shadowsocks.json"));
    // An unreadable sample gives an empty string, not an error.
    if (!sample.open(QIODevice::ReadOnly))
        return {};
    const QVariantMap server = QJsonDocument::fromJson(sample.readAll()).object().toVariantMap();
    corvane::SingboxConfigOptions options;
    options.proxyPort = proxyPort;
    options.clashApiAddress = QStringLiteral("127.0.0.1:%1").arg(controllerPort);
    options.clashApiSecret = secret;
    return QString::fromStdString(corvane::SingboxConfigGenerator::generate(options, server).toJsonString());
}
