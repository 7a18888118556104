// The connect road in this process, as the app and the plug-in run it: a
// SingboxService on the app side of an in-process messenger and the
// CorvanePlugin registered on its native side, which drives the stand-in core
// and networksetup (install a StandinWorld first). The service starts its
// port searches at free port runs of this run, not at the product's ports,
// which may be held.
#pragma once

#include "channels/binary_messenger.h"
#include "channels/plugin_registrar.h"
#include "corvane_plugin.h"
#include "singbox_service.h"

#include <memory>

namespace palvenor::testing {

class EngineRoad
{
public:
    // Timings for a loaded machine: a failing core must reach its failure
    // within the start check, which is longer than the product's second;
    // statistics come every 200 ms and a core stops within a second.
    static corvane::CorvaneOptions testOptions();

    explicit EngineRoad(const corvane::CorvaneOptions &options = testOptions());
    // The service goes first, then the plug-in, which stops a core that is
    // still running.
    ~EngineRoad();
    EngineRoad(const EngineRoad &) = delete;
    EngineRoad &operator=(const EngineRoad &) = delete;

    // False when no free port runs were found.
    bool isValid() const { return m_proxyStart > 0 && m_controllerStart > 0; }
    // Where the service starts its search for the proxy and controller ports.
    int proxyStart() const { return m_proxyStart; }
    int controllerStart() const { return m_controllerStart; }
    const std::shared_ptr<corvane::SingboxService> &service() const { return m_service; }

private:
    std::unique_ptr<palvenor::channels::InProcessMessenger> m_link;
    std::unique_ptr<palvenor::channels::PluginRegistrar> m_registrar;
    int m_proxyStart = 0;
    int m_controllerStart = 0;
    std::shared_ptr<corvane::SingboxService> m_service;
};

} // namespace palvenor::testing
