#pragma once

#include "core_process.h"
#include "core_watch.h"
#include "corvane_export.h"
#include "corvane_support.h"
#include "run_record.h"
#include "sequence_queue.h"
#include "stats_poll.h"
#include "system_proxy.h"

#include "channels/event_channel.h"
#include "channels/method_channel.h"
#include "channels/plugin_registrar.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

namespace corvane {

// The plug-in's delays and waits. The defaults are the product's; tests
// shorten the time limits of stubborn programs, never the start check.
struct CorvaneTimings
{
    std::chrono::milliseconds startCheckDelay{1000};     // launch to start check
    std::chrono::milliseconds statsInterval{1000};       // controller poll
    std::chrono::milliseconds statsRequestTimeout{1500}; // one controller request
    std::chrono::milliseconds restartPause{500};         // before a replacing connect goes on
    std::chrono::milliseconds stopTimeout{5000};         // SIGTERM to SIGKILL
    std::chrono::milliseconds toolTimeout{10000};        // version query, service listing, launch
    std::chrono::milliseconds runTimeout{30000};         // one networksetup run
    std::chrono::milliseconds clearDeadline{10000};      // a whole clearing of the settings
    // A clearing that did not finish is tried again in the background: the
    // first try this long after, each later wait doubling up to the longest.
    std::chrono::milliseconds clearRetryFirst{15000};
    std::chrono::milliseconds clearRetryLongest{120000};
    // How long the watcher keeps trying once the app has gone; then the
    // record is left to the next start.
    std::chrono::milliseconds watcherRetryFor{30 * 60 * 1000};
};

struct CorvaneOptions
{
    CorvaneTimings timings;
    // Folder of the configuration file and of the running core's record;
    // empty means the per-user private folder (defaultPrivateDirectory).
    QString configDirectory;
};

} // namespace corvane

// The native proxy host: answers "com.palvenor.corvane/method", feeds
// "com.palvenor.corvane/events", and runs the connect and disconnect
// sequences over its parts: the core process, the system proxy settings and
// the statistics poll, one sequence at a time.
class CORVANE_EXPORT CorvanePlugin : public QObject, public palvenor::channels::StreamHandler
{
    Q_OBJECT
public:
    static constexpr const char *kMethodChannel = "com.palvenor.corvane/method";
    static constexpr const char *kEventChannel = "com.palvenor.corvane/events";
    // The error event (and PROXY_ERROR message) of a clearing that did not
    // finish: the settings may still point at a core that is gone.
    static constexpr const char *kClearFailedMessage = "System proxy settings could not be cleared";

    // Creates the instance, opens both channels on the registrar's messenger
    // and hands the instance to the registrar, which keeps it alive. Starts
    // the repair of an earlier run that ended without its clean-up.
    static CorvanePlugin *registerWithRegistrar(palvenor::channels::PluginRegistrar *registrar,
                                                const corvane::CorvaneOptions &options = {});

    ~CorvanePlugin() override;

    void handle(const palvenor::channels::MethodCall &call, const palvenor::channels::MethodResult &result);

    std::optional<palvenor::channels::ChannelError> onListen(const QVariant &arguments,
                                                             const palvenor::channels::EventSink &sink) override;
    std::optional<palvenor::channels::ChannelError> onCancel(const QVariant &arguments) override;

    // The clean-up when the app quits: ends every networksetup run in flight,
    // stops the core, clears the system proxies and removes the core's
    // configuration; takes no further calls. Starts on aboutToQuit; the host
    // waits for shutdownFinished before the process ends.
    void shutdown();
    bool isShutDown() const { return m_shutDown; }

    // The parts, for tests.
    corvane::CoreProcess *core() const { return m_core; }
    corvane::SystemProxy *systemProxy() const { return m_proxy; }
    corvane::CoreWatch *watch() const { return m_watch; }

Q_SIGNALS:
    void shutdownFinished();
    // The repair of an earlier run (at registration) has ended.
    void repairFinished();

private:
    explicit CorvanePlugin(const corvane::CorvaneOptions &options);

    QCoro::Task<> connectSequence(QString config, qint64 proxyPort, qint64 clashApiPort, QString secret,
                                  palvenor::channels::MethodResult result);
    QCoro::Task<> disconnectSequence(palvenor::channels::MethodResult result);
    // A core that runs without its record is stopped and the connect fails:
    // a later crash could not be mended.
    QCoro::Task<> failUnrecorded(QString reason, QString configFile, palvenor::channels::MethodResult result);
    QCoro::Task<> clearAfterUnexpectedExit();
    QCoro::Task<> repairEarlierRun();
    QCoro::Task<> runShutdown();
    QCoro::Task<> replyVersion(palvenor::channels::MethodResult result);

    // Event delivery: always queued, so a reply given in the same turn
    // reaches the app first.
    void sendStatus(const QString &status);
    void sendError(const QString &message);
    void sendStats(const corvane::StatsCounters::Speeds &speeds);
    // System proxy settings left by an earlier clearing are now cleared.
    void sendSettingsCleared();

    void onCoreExited();
    void handleUnexpectedTermination();
    // The core is gone and the proxies are cleared: its configuration (which
    // holds the node's and the controller's secrets) and record go.
    void forgetCore();
    // The core is gone but the clearing did not finish: the configuration
    // goes, the record stays marked as holding settings to clear.
    void oweClearing();
    void settleClearing(const corvane::ClearOutcome &outcome);
    bool owesClearing() const { return m_record && m_record->settingsToClear; }
    // Every setting of every service off, within the clearing deadline.
    QCoro::Task<corvane::ClearOutcome> clearEverything();
    corvane::CoreWatch::Settings watchSettings(quint64 appStartTime) const;
    // While the record owes a clearing, it is tried again in the background
    // on the retry schedule, in turn with the sequences.
    void scheduleClearRetry();
    QCoro::Task<> retryOwedClearing();

    qint64 connectionTime() const;
    QString configDirectory() const;
    QString configPath() const;

    corvane::CorvaneOptions m_options;
    palvenor::channels::MethodChannel *m_channel = nullptr;
    palvenor::channels::EventChannel *m_eventChannel = nullptr;
    palvenor::channels::EventSink m_eventSink;

    corvane::SequenceQueue *m_queue = nullptr;
    corvane::CoreProcess *m_core = nullptr;
    corvane::SystemProxy *m_proxy = nullptr;
    corvane::StatsPoll *m_stats = nullptr;
    corvane::CoreWatch *m_watch = nullptr;
    // This run's record as written: a running core, or settings owed.
    std::optional<corvane::CoreRecord> m_record;
    QTimer *m_clearRetry = nullptr;
    int m_clearRetries = 0; // background tries since the clearing was owed

    bool m_isConnected = false;
    QElapsedTimer m_connectionStartTime; // invalid: none
    qint64 m_proxyPort = corvane::kDefaultProxyPort;
    qint64 m_clashApiPort = corvane::kDefaultClashApiPort;
    QString m_clashApiSecret;

    // From the first "on" run of a connect until the clearing that follows.
    bool m_proxyMayBeSet = false;
    bool m_closing = false;
    bool m_shutDown = false;
};

// The host calls this once with its registrar.
extern "C" CORVANE_EXPORT void CorvanePluginRegisterWithRegistrar(palvenor::channels::PluginRegistrar *registrar);
