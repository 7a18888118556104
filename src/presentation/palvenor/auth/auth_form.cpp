/*
 * Checks the sign-in and registration fields, builds the requests made from them and counts down
 * to the next code request. Each validator yields a FieldError, which errorKey turns into a text
 * key; AuthForm forwards to these free functions for QML. loginRequest and registerRequest do not
 * validate, so a caller that wants checked values must run the validators as well. CodeCountdown
 * stands apart with its own state: a timer drives tick(), and the private setters signal only real
 * changes.
 */
#include "presentation/palvenor/auth/auth_form.h"

#include <QTimer>

namespace auth_form {

FieldError validateEmail(const QString &text)
{
    // Only a zero-length text counts as empty: a single space falls through to the "@" test and
    // gives EmailInvalid.
    if (text.isEmpty())
        return FieldError::EmailEmpty;
    if (!text.contains(QLatin1Char('@')))
        return FieldError::EmailInvalid;
    return FieldError::None;
}

FieldError validatePassword(const QString &text)
{
    if (text.isEmpty())
        return FieldError::PasswordEmpty;
    // size() counts UTF-16 units, spaces included: with a minimum of 6, "abcde" is too short and
    // "abcdef" passes.
    if (text.size() < kMinPasswordLength)
        return FieldError::PasswordTooShort;
    return FieldError::None;
}

FieldError validateCode(const QString &text)
{
    return text.isEmpty() ? FieldError::CodeEmpty : FieldError::None;
}

FieldError validateConfirmation(const QString &text, const QString &password)
{
    // Tested before the comparison, so two empty fields report PasswordEmpty and do not pass as a
    // match.
    if (text.isEmpty())
        return FieldError::PasswordEmpty;
    if (text != password)
        return FieldError::PasswordsDiffer;
    return FieldError::None;
}

QString errorKey(FieldError error)
{
    switch (error) {
    case FieldError::None:
        return {};
    case FieldError::EmailEmpty:
        return QStringLiteral("authEmailEmpty");
    case FieldError::EmailInvalid:
        return QStringLiteral("authEmailInvalid");
    case FieldError::PasswordEmpty:
        return QStringLiteral("authPasswordEmpty");
    case FieldError::PasswordTooShort:
        return QStringLiteral("authPasswordTooShort");
    case FieldError::CodeEmpty:
        return QStringLiteral("authCodeEmpty");
    case FieldError::PasswordsDiffer:
        return QStringLiteral("authPasswordsDiffer");
    }
    return {};
}

LoginRequest loginRequest(const QString &email, const QString &password)
{
    return {email.trimmed(), password};
}

RegisterRequest registerRequest(const QString &email, const QString &password, const QString &emailCode,
                                const QString &inviteCode)
{
    // Trimming comes before the blank test, so "  " becomes no invite code and " AB " becomes
    // "AB".
    const QString invite = inviteCode.trimmed();
    return {email.trimmed(), password, emailCode.trimmed(),
            invite.isEmpty() ? std::nullopt : std::optional<QString>(invite)};
}

std::optional<QString> codeRequestEmail(const QString &email)
{
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty() || !trimmed.contains(QLatin1Char('@')))
        return std::nullopt;
    return trimmed;
}

} // namespace auth_form

AuthForm::AuthForm(QObject *parent) : QObject(parent) {}

QString AuthForm::emailError(const QString &text) const
{
    return auth_form::errorKey(auth_form::validateEmail(text));
}

QString AuthForm::passwordError(const QString &text) const
{
    return auth_form::errorKey(auth_form::validatePassword(text));
}

QString AuthForm::codeError(const QString &text) const
{
    return auth_form::errorKey(auth_form::validateCode(text));
}

QString AuthForm::confirmationError(const QString &text, const QString &password) const
{
    return auth_form::errorKey(auth_form::validateConfirmation(text, password));
}

auth_form::LoginRequest AuthForm::loginRequest(const QString &email, const QString &password) const
{
    return auth_form::loginRequest(email, password);
}

auth_form::RegisterRequest AuthForm::registerRequest(const QString &email, const QString &password,
                                                     const QString &emailCode, const QString &inviteCode) const
{
    return auth_form::registerRequest(email, password, emailCode, inviteCode);
}

QVariant AuthForm::codeRequestEmail(const QString &email) const
{
    const auto address = auth_form::codeRequestEmail(email);
    // A null pointer variant reaches QML as null; an invalid QVariant would arrive as undefined.
    return address ? QVariant(*address) : QVariant::fromValue(nullptr);
}

CodeCountdown::CodeCountdown(QObject *parent) : QObject(parent), m_timer(new QTimer(this))
{
    m_timer->setInterval(interval());
    connect(m_timer, &QTimer::timeout, this, &CodeCountdown::tick);
}

CodeCountdown::~CodeCountdown() = default;

void CodeCountdown::setManualTicks(bool manual)
{
    if (m_manualTicks == manual)
        return;
    m_manualTicks = manual;
    // m_running is left alone: turning manual ticks on freezes a running countdown at its value,
    // and turning them off resumes it with a full interval.
    if (manual)
        m_timer->stop();
    else if (m_running)
        m_timer->start();
    emit manualTicksChanged();
}

void CodeCountdown::start(int from)
{
    // Stopping first makes a restart signal running as false, then true. The seconds are set
    // before running, so a handler of the second signal reads the new value.
    stop();
    setSeconds(from);
    setRunning(true);
    if (!m_manualTicks)
        m_timer->start();
}

void CodeCountdown::tick()
{
    if (!m_running)
        return;
    // Zero stays for one more interval: start(2) goes 2, 1, 0 and the third tick stops the clock.
    if (m_seconds <= 0) {
        stop();
        return;
    }
    setSeconds(m_seconds - 1);
}

void CodeCountdown::stop()
{
    m_timer->stop();
    setRunning(false);
}

void CodeCountdown::setSeconds(int seconds)
{
    if (m_seconds == seconds)
        return;
    m_seconds = seconds;
    emit secondsChanged();
}

void CodeCountdown::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
}
