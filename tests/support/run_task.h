// Runs a coroutine task to its end on the event loop, for a test that is no
// coroutine itself.
#pragma once

#include <QCoro/QCoroTask>
#include <QTest>

#include <exception>
#include <utility>

namespace palvenor::testing {

// Runs `task` to its end and returns the error it ended with (none when it
// succeeded). A task still running after `timeoutMs` ends the test program:
// nothing after it could be trusted.
template <typename Task>
std::exception_ptr runTask(Task task, int timeoutMs = 10000)
{
    std::exception_ptr error;
    bool done = false;
    [](Task t, std::exception_ptr &failure, bool &finished) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    }(std::move(task), error, done);
    if (!QTest::qWaitFor([&] { return done; }, timeoutMs))
        qFatal("a task did not finish");
    return error;
}

} // namespace palvenor::testing
