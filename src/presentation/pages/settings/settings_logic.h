// The settings screen's rules as QML reads them: each proxy mode's label and
// subtitle in the sheet.
#pragma once

#include "presentation/holders/settings/proxy_mode_setting.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

class ProxyModeLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString labelKey(ProxyModeSetting::ProxyMode mode) { return ProxyModeSetting::labelKeyOf(mode); }
    Q_INVOKABLE static QString subtitleKey(ProxyModeSetting::ProxyMode mode)
    {
        return ProxyModeSetting::subtitleKeyOf(mode);
    }
};
