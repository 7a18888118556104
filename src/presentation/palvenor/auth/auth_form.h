// What the sign-in and registration screens check and send: the field
// validators, the requests built from the typed fields and the countdown of
// the verification-code button.
//
// Validators look at the text as typed, white space included; only the
// values put into the requests are trimmed.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqml.h>

#include <optional>

class QTimer;

namespace auth_form {

enum class FieldError {
    None,
    EmailEmpty,
    EmailInvalid,
    PasswordEmpty,
    PasswordTooShort,
    CodeEmpty,
    PasswordsDiffer,
};

// Passwords shorter than this are refused.
inline constexpr int kMinPasswordLength = 6;
// Seconds before the verification code can be asked for again.
inline constexpr int kResendSeconds = 60;

FieldError validateEmail(const QString &text);
FieldError validatePassword(const QString &text);
FieldError validateCode(const QString &text);
// The confirmation against the password field's current text.
FieldError validateConfirmation(const QString &text, const QString &password);

// The text key of an error; empty for None.
QString errorKey(FieldError error);

// The requests QML reads by their typed fields.
struct LoginRequest
{
    Q_GADGET
    Q_PROPERTY(QString email MEMBER email CONSTANT)
    Q_PROPERTY(QString password MEMBER password CONSTANT)

public:
    QString email;    // trimmed
    QString password; // as typed
    bool operator==(const LoginRequest &) const = default;
};

struct RegisterRequest
{
    Q_GADGET
    Q_PROPERTY(QString email MEMBER email CONSTANT)
    Q_PROPERTY(QString password MEMBER password CONSTANT)
    Q_PROPERTY(QString emailCode MEMBER emailCode CONSTANT)
    // Null when blank, as the sign-in holder takes it.
    Q_PROPERTY(QVariant inviteCode READ inviteCodeValue CONSTANT)

public:
    QString email;                     // trimmed
    QString password;                  // as typed
    QString emailCode;                 // trimmed
    std::optional<QString> inviteCode; // trimmed; none when blank
    QVariant inviteCodeValue() const { return inviteCode ? QVariant(*inviteCode) : QVariant::fromValue(nullptr); }
    bool operator==(const RegisterRequest &) const = default;
};

LoginRequest loginRequest(const QString &email, const QString &password);
RegisterRequest registerRequest(const QString &email, const QString &password, const QString &emailCode,
                                const QString &inviteCode);
// The address to send a verification code to: the trimmed text, or none when
// it is empty or holds no "@".
std::optional<QString> codeRequestEmail(const QString &email);

} // namespace auth_form

struct LoginRequestForeign
{
    Q_GADGET
    QML_FOREIGN(auth_form::LoginRequest)
    QML_VALUE_TYPE(loginRequest)
};

struct RegisterRequestForeign
{
    Q_GADGET
    QML_FOREIGN(auth_form::RegisterRequest)
    QML_VALUE_TYPE(registerRequest)
};

// The same, for QML. Validators answer with a text key, empty when valid.
class AuthForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int resendSeconds READ resendSeconds CONSTANT)

public:
    explicit AuthForm(QObject *parent = nullptr);

    int resendSeconds() const { return auth_form::kResendSeconds; }

    Q_INVOKABLE QString emailError(const QString &text) const;
    Q_INVOKABLE QString passwordError(const QString &text) const;
    Q_INVOKABLE QString codeError(const QString &text) const;
    Q_INVOKABLE QString confirmationError(const QString &text, const QString &password) const;

    Q_INVOKABLE auth_form::LoginRequest loginRequest(const QString &email, const QString &password) const;
    Q_INVOKABLE auth_form::RegisterRequest registerRequest(const QString &email, const QString &password,
                                                           const QString &emailCode, const QString &inviteCode) const;
    // The trimmed address, or null when no code can be sent to it.
    Q_INVOKABLE QVariant codeRequestEmail(const QString &email) const;
};

// The resend countdown: start() sets it to 60 and ticks once a second; each
// tick takes one off, and the tick that finds it at 0 stops the clock. The
// clock dies with its owner.
//
// With `manualTicks` on, nothing ticks by itself and the owner calls tick()
// (tests drive the clock this way); `running` still tells whether the clock
// would be ticking.
class CodeCountdown : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int seconds READ seconds NOTIFY secondsChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
    Q_PROPERTY(bool manualTicks READ manualTicks WRITE setManualTicks NOTIFY manualTicksChanged)
    Q_PROPERTY(int interval READ interval CONSTANT)

public:
    explicit CodeCountdown(QObject *parent = nullptr);
    ~CodeCountdown() override;

    int seconds() const { return m_seconds; }
    bool isRunning() const { return m_running; }
    bool manualTicks() const { return m_manualTicks; }
    void setManualTicks(bool manual);
    int interval() const { return 1000; }

    // Starts over from `from` seconds (60 by default), dropping a running
    // clock.
    Q_INVOKABLE void start(int from = auth_form::kResendSeconds);
    Q_INVOKABLE void tick();
    Q_INVOKABLE void stop();

signals:
    void secondsChanged();
    void runningChanged();
    void manualTicksChanged();

private:
    void setSeconds(int seconds);
    void setRunning(bool running);

    QTimer *m_timer;
    int m_seconds = 0;
    bool m_running = false;
    bool m_manualTicks = false;
};
