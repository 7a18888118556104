// What the repository doubles share: gates a test holds so that a call waits
// until the test lets it go (the test decides when a call ends and in which
// order overlapping calls end), scripts of outcomes, a value or a failure,
// taken one per call, and the record of the calls made (GatedCalls).
#pragma once

#include "core/errors/app_exception.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <coroutine>
#include <deque>
#include <stdexcept>
#include <string>
#include <variant>

namespace fakes {

// A failing panel call; its message is what the holder's error state shows.
struct Failure
{
    QString message;
};

template <typename T>
using Outcome = std::variant<T, Failure>;

// For calls without a value.
struct Done
{};

// Calls wait at a held gate until the test releases them, oldest first.
class Gates
{
public:
    struct Awaiter
    {
        Gates *gates;
        QString name;
        bool await_ready() const noexcept { return !gates->m_held.contains(name); }
        void await_suspend(std::coroutine_handle<> handle) { gates->m_waiting[name].push_back(handle); }
        void await_resume() const noexcept {}
    };

    Awaiter pass(const QString &name) { return Awaiter{this, name}; }
    void hold(const QString &name) { m_held.insert(name); }
    void open(const QString &name) { m_held.remove(name); }
    int waiting(const QString &name) const
    {
        const auto it = m_waiting.constFind(name);
        return it == m_waiting.constEnd() ? 0 : int(it->size());
    }
    // Lets the oldest waiting call at `name` go on (at once, in this call).
    void release(const QString &name) { resume(name, false); }
    // Lets the newest waiting call at `name` go on.
    void releaseNewest(const QString &name) { resume(name, true); }

private:
    void resume(const QString &name, bool newest)
    {
        auto &queue = m_waiting[name];
        if (queue.empty())
            throw std::logic_error("no call waits at " + name.toStdString());
        const std::coroutine_handle<> handle = newest ? queue.back() : queue.front();
        if (newest)
            queue.pop_back();
        else
            queue.pop_front();
        handle.resume();
    }

    QSet<QString> m_held;
    QHash<QString, std::deque<std::coroutine_handle<>>> m_waiting;
};

// The next scripted outcome; an empty script is a test mistake.
template <typename T>
T take(QList<Outcome<T>> &script, const char *call)
{
    if (script.isEmpty())
        throw std::logic_error(std::string("nothing scripted for ") + call);
    const Outcome<T> next = script.takeFirst();
    if (const auto *failure = std::get_if<Failure>(&next))
        throw RemoteException(failure->message);
    return std::get<T>(next);
}

// A double's calls: each is written to `calls` ("name(arguments)"), then
// passes the gate `name`, which the test may hold.
class GatedCalls
{
public:
    Gates gates;
    QStringList calls;

protected:
    // Writes `call` down; the awaiter passes the gate named before its "(".
    Gates::Awaiter enter(const QString &call)
    {
        calls << call;
        return gates.pass(call.left(call.indexOf(u'(')));
    }

    // Enters `call`, then answers with the next outcome of `script`.
    template <typename T>
    QCoro::Task<T> answer(QString call, QList<Outcome<T>> &script)
    {
        const QString name = call.left(call.indexOf(u'('));
        co_await enter(call);
        const T value = take(script, name.toStdString().c_str());
        co_return value;
    }
};

} // namespace fakes
