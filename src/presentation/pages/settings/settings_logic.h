// The settings screen's rules as QML reads them: the proxy-mode sheet's
// options, each mode's label and subtitle, and which option is current.
#pragma once

#include "presentation/blocs/settings/proxy_mode_setting.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

class ProxyModeLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QStringList options() { return proxy_mode::options(); }
    Q_INVOKABLE static QString labelKey(const QString &mode) { return proxy_mode::labelKey(mode); }
    Q_INVOKABLE static QString subtitleKey(const QString &option) { return proxy_mode::subtitleKey(option); }
    Q_INVOKABLE static bool isCurrent(const QString &mode, const QString &option)
    {
        return proxy_mode::isCurrent(mode, option);
    }
};
