#pragma once

#include <QString>

// The configuration document the app writes for the Shadowsocks sample node,
// with the given local ports and controller secret.
QString generatedConfig(quint16 proxyPort, quint16 controllerPort, const QString &secret);
