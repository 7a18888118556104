/*
 * Reduces a caught error to its message: the pointer overload rethrows, the exception overload
 * tests the type, and the text overload strips prefixes.
 */
#include "core/errors/app_exception.h"

QString extractErrorMessageFromText(QString text)
{
    const QString fallback = QStringLiteral("errorOperationFailed");
    if (text.startsWith(QLatin1String("Exception: ")))
        text = text.mid(11);
    // One of these at most comes off: "Exception: StateError: no user" ends as "no user".
    for (const char *prefix : {"FormatException: ", "StateError: ", "TypeError: "}) {
        const QLatin1String p(prefix);
        if (text.startsWith(p)) {
            const QString rest = text.mid(p.size());
            return rest.isEmpty() ? fallback : rest;
        }
    }
    return text.isEmpty() ? fallback : text;
}

QString extractErrorMessage(const std::exception &error)
{
    // Taken before any stripping, so this message may even be empty.
    if (const auto *app = dynamic_cast<const AppException *>(&error))
        return app->message;
    return extractErrorMessageFromText(QString::fromUtf8(error.what()));
}

QString extractErrorMessage(std::exception_ptr error)
{
    if (!error)
        return QStringLiteral("errorOperationFailed");
    try {
        // An exception_ptr shows its type only by being rethrown.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return extractErrorMessage(e);
    } catch (...) {
        return QStringLiteral("errorOperationFailed");
    }
}
