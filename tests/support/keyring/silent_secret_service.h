// A credential store that hangs: owns the Secret Service's name on the session
// bus and never answers a call.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

namespace palvenor::testing {

class SilentSecretService : public QObject
{
    Q_OBJECT
public:
    SilentSecretService();
    ~SilentSecretService() override;

    // Takes the name org.freedesktop.secrets on a session bus connection of
    // its own (the program's other connections reach it through the bus).
    // Returns an empty text when it holds the name, else why not.
    QString start();
    // The calls it has received (and left unanswered) so far.
    int calls() const { return m_calls.load(); }

signals:
    // A call came in (and was left unanswered).
    void called();

private:
    class Swallower;
    friend class Swallower;

    QString m_connectionName;
    std::unique_ptr<Swallower> m_swallower;
    std::atomic<int> m_calls = 0;
};

} // namespace palvenor::testing
