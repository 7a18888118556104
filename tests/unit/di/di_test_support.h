#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>

// Waits for a task that may throw: QCoro::waitFor never returns from a task
// that throws, so the failure is caught inside and handed back as its text.
template <typename Awaitable>
std::optional<QString> waitCatching(Awaitable &&awaitable)
{
    auto wrapper = [](Awaitable &&inner) -> QCoro::Task<std::optional<QString>> {
        std::optional<QString> failure;
        try {
            co_await std::forward<Awaitable>(inner);
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        } catch (...) {
            failure = QStringLiteral("unknown error");
        }
        co_return failure;
    };
    return QCoro::waitFor(wrapper(std::forward<Awaitable>(awaitable)));
}
