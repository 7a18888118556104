// A fresh panel client for one test: fake panel on 127.0.0.1, a preference
// file in a temporary folder, the session's credential store under a service
// name of its own, and an ApiClient with short timeouts.
#pragma once

#include "core/errors/format_exception.h"
#include "core/network/api_client.h"
#include "core/storage/local_storage_service.h"
#include "core/storage/secure_storage_service.h"
#include "fake_panel.h"
#include "test_keyring.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <exception>
#include <functional>
#include <memory>
#include <typeinfo>

namespace palvenor::testing {

// Call from initTestCase: skips the test when no secret service can be used.
#define PALVENOR_REQUIRE_KEYRING()                                                                                     \
    do {                                                                                                               \
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))                                                   \
            QSKIP("no session bus: run under dbus-run-session with gnome-keyring (scripts/test.sh)");                  \
        const QString problem = palvenor::testing::ensureDefaultKeyringCollection();                                   \
        QVERIFY2(problem.isEmpty(), qPrintable(problem));                                                              \
    } while (false)

struct ClientFixture
{
    QTemporaryDir dir;
    FakePanel panel;
    std::unique_ptr<LocalStorageService> prefs;
    std::unique_ptr<SecureStorageService> tokens;
    std::unique_ptr<ApiClient> api;

    explicit ClientFixture(std::chrono::milliseconds timeout = std::chrono::milliseconds(1500))
    {
        panel.listen();
        prefs = std::make_unique<LocalStorageService>(dir.filePath(QStringLiteral("prefs.json")));
        QCoro::waitFor(prefs->init());
        tokens = std::make_unique<SecureStorageService>(
            *prefs, QStringLiteral("palvenor-test-") + QUuid::createUuid().toString(QUuid::Id128), panel.baseUrl());
        api = std::make_unique<ApiClient>(*tokens, panel.baseUrl());
        api->setTimeout(timeout);
    }

    ~ClientFixture()
    {
        if (tokens)
            QCoro::waitFor(tokens->deleteToken());
    }

    void setToken(const QString &token) { QCoro::waitFor(tokens->write(token)); }
    std::optional<QString> token() { return QCoro::waitFor(tokens->read()); }
};

namespace detail {
template <class T>
QCoro::Task<> runTo(QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &error, bool &done,
                    QEventLoop &loop)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            result.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

inline QCoro::Task<> runToVoid(QCoro::Task<> task, std::exception_ptr &error, bool &done, QEventLoop &loop)
{
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}
} // namespace detail

// Runs a task to its end in a nested event loop and gives its result, or
// rethrows what it threw (QCoro::waitFor does not pass exceptions on).
template <class T>
T await(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    auto runner = detail::runTo(std::move(task), result, error, done, loop);
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

inline void await(QCoro::Task<> task)
{
    QEventLoop loop;
    std::exception_ptr error;
    bool done = false;
    auto runner = detail::runToVoid(std::move(task), error, done, loop);
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
}

// The result of a task, or what it threw.
template <class T>
struct Attempt
{
    std::optional<T> value;
    std::exception_ptr error;
};

template <class T>
Attempt<T> attempt(QCoro::Task<T> task)
{
    Attempt<T> a;
    try {
        a.value.emplace(await(std::move(task)));
    } catch (...) {
        a.error = std::current_exception();
    }
    return a;
}

// Runs a task to its end and gives back what it threw (null when nothing).
template <class T>
std::exception_ptr failureOf(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The dynamic class name and message of an AppException (or of a
// RemoteException, as "RemoteException"); "none" when nothing was thrown.
inline std::pair<QString, QString> describe(std::exception_ptr error)
{
    if (!error)
        return {QStringLiteral("none"), {}};
    try {
        std::rethrow_exception(error);
    } catch (const TimeoutException &e) {
        return {QStringLiteral("TimeoutException"), e.message};
    } catch (const ValidationException &e) {
        return {QStringLiteral("ValidationException"), e.message};
    } catch (const AuthException &e) {
        return {QStringLiteral("AuthException"), e.message};
    } catch (const NetworkException &e) {
        return {QStringLiteral("NetworkException"), e.message};
    } catch (const ServerException &e) {
        return {QStringLiteral("ServerException"), e.message};
    } catch (const AppException &e) {
        return {QStringLiteral("AppException"), e.message};
    } catch (const RemoteException &e) {
        return {QStringLiteral("RemoteException"), e.message()};
    } catch (const FormatException &e) {
        return {QStringLiteral("FormatException"), e.message()};
    } catch (const std::exception &e) {
        return {QString::fromUtf8(typeid(e).name()), QString::fromUtf8(e.what())};
    }
}

} // namespace palvenor::testing
