/*
 * Builds the in-process chain from the messenger outward, with the plug-in registered on the
 * native side before a service exists to call it, and takes it down in reverse.
 */
#include "engine_road.h"

#include "free_ports.h"

#include <cstdlib>

using namespace std::chrono_literals;

namespace palvenor::testing {

corvane::CorvaneOptions EngineRoad::testOptions()
{
    corvane::CorvaneOptions options;
    options.timings.startCheckDelay = 2500ms;
    options.timings.statsInterval = 200ms;
    options.timings.stopTimeout = 1000ms;
    return options;
}

EngineRoad::EngineRoad(const corvane::CorvaneOptions &options)
    : m_link(std::make_unique<palvenor::channels::InProcessMessenger>()),
      m_registrar(std::make_unique<palvenor::channels::PluginRegistrar>(m_link->nativeSide()))
{
    CorvanePlugin::registerWithRegistrar(m_registrar.get(), options);
    // Two runs far enough apart that neither search reaches the other's.
    do {
        m_proxyStart = freePortRun(40);
        m_controllerStart = freePortRun(40);
    } while (isValid() && std::abs(m_proxyStart - m_controllerStart) < 40);
    // Starts 20000 and 20030 are only 30 apart, so both are drawn again; a failed search ends the
    // loop and leaves the service null.
    if (isValid())
        m_service = std::make_shared<corvane::SingboxService>(
            m_link->appSide(), corvane::SingboxService::StartPorts{m_proxyStart, m_controllerStart});
}

EngineRoad::~EngineRoad()
{
    // The messenger goes last because both others were built on it; a caller's own copy of the
    // service outlives this reset.
    m_service.reset();
    m_registrar.reset();
    m_link.reset();
}

} // namespace palvenor::testing
