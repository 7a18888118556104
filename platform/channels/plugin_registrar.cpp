#include "channels/plugin_registrar.h"

namespace palvenor::channels {

PluginRegistrar::PluginRegistrar(BinaryMessenger *messenger, QObject *parent) : QObject(parent), m_messenger(messenger)
{
}

PluginRegistrar::~PluginRegistrar()
{
    // Plug-ins go first, in reverse order of registration, while the
    // messenger is still there for their last words.
    const auto plugins = children();
    for (auto it = plugins.crbegin(); it != plugins.crend(); ++it)
        delete *it;
}

void PluginRegistrar::addPlugin(QObject *plugin)
{
    if (plugin)
        plugin->setParent(this);
}

} // namespace palvenor::channels
