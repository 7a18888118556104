/*
 * Checks the fields of a password reset and decides from them what Continue does on each step. The
 * decisions live in free functions that keep no state; the QObject class only forwards to them, so
 * the screen holds the current step and passes it in with the field texts. An empty key from a
 * check means the field passed, and continueAction relies on that to choose between an action and
 * None.
 */
#include "presentation/pages/auth/forgot_password_form.h"

#include <QRegularExpression>

#include <algorithm>

namespace forgot_password {

QString emailError(const QString &email)
{
    static const QRegularExpression pattern(QStringLiteral("^[^@]+@[^@]+\\.[^@]+$"));
    if (email.isEmpty())
        return QStringLiteral("forgotEmailRequired");
    if (!pattern.match(email).hasMatch())
        return QStringLiteral("forgotEmailInvalid");
    return {};
}

QString codeError(const QString &code)
{
    if (code.isEmpty())
        return QStringLiteral("forgotCodeRequired");
    // Only the length counts, and nothing is trimmed or limited to digits: "123" fails, "1234" and
    // "12 4" pass.
    if (code.size() < 4)
        return QStringLiteral("forgotCodeInvalid");
    return {};
}

QString passwordError(const QString &password)
{
    if (password.isEmpty())
        return QStringLiteral("forgotPasswordRequired");
    if (password.size() < 6)
        return QStringLiteral("forgotPasswordTooShort");
    return {};
}

QString confirmationError(const QString &confirmation, const QString &password)
{
    if (confirmation.isEmpty())
        return QStringLiteral("forgotConfirmRequired");
    if (confirmation != password)
        return QStringLiteral("forgotConfirmMismatch");
    return {};
}

Action continueAction(int step, const Fields &fields)
{
    switch (step) {
    case 0:
        return emailError(fields.email).isEmpty() ? Action::SendCode : Action::None;
    case 1:
        return codeError(fields.code).isEmpty() ? Action::ShowPassword : Action::None;
    case 2: {
        // Both checks are needed: "abc" typed twice matches itself but is too short, and "abcdef"
        // against "abcdeg" is long enough but differs. Either case gives None.
        const bool passes = passwordError(fields.password).isEmpty() &&
                            confirmationError(fields.confirmation, fields.password).isEmpty();
        return passes ? Action::ResetPassword : Action::None;
    }
    // A step outside 0 to 2 does nothing.
    default:
        return Action::None;
    }
}

int stepBack(int step)
{
    return std::max(0, step - 1);
}

} // namespace forgot_password

ForgotPasswordForm::ForgotPasswordForm(QObject *parent) : QObject(parent) {}

QString ForgotPasswordForm::emailError(const QString &email) const
{
    return forgot_password::emailError(email);
}

QString ForgotPasswordForm::codeError(const QString &code) const
{
    return forgot_password::codeError(code);
}

QString ForgotPasswordForm::passwordError(const QString &password) const
{
    return forgot_password::passwordError(password);
}

QString ForgotPasswordForm::confirmationError(const QString &confirmation, const QString &password) const
{
    return forgot_password::confirmationError(confirmation, password);
}

ForgotPasswordForm::Action ForgotPasswordForm::continueAction(int step, const QString &email, const QString &code,
                                                              const QString &password,
                                                              const QString &confirmation) const
{
    // The cast goes by number, so both Action enums must keep the same order. The braces fill
    // Fields in declaration order, and since all four are QString, a swapped pair would still
    // compile.
    return static_cast<Action>(forgot_password::continueAction(step, {email, code, password, confirmation}));
}
