#pragma once

#include "channels/binary_messenger.h"
#include "channels/channels_export.h"

#include <QObject>
#include <QPointer>

namespace palvenor::channels {

// What a native plug-in gets at registration: the messenger to open its
// channels on, and a place that keeps the plug-in alive.
class PALVENOR_CHANNELS_EXPORT PluginRegistrar : public QObject
{
    Q_OBJECT
public:
    explicit PluginRegistrar(BinaryMessenger *messenger, QObject *parent = nullptr);
    ~PluginRegistrar() override;

    BinaryMessenger *messenger() const { return m_messenger; }

    // Takes ownership of the plug-in instance; it lives as long as the
    // registrar.
    void addPlugin(QObject *plugin);

private:
    QPointer<BinaryMessenger> m_messenger;
};

} // namespace palvenor::channels
