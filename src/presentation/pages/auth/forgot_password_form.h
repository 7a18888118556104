// The forgot-password screen's field checks and its three-step machine
// (e-mail, code, new password) as plain functions, and the QML singleton
// that hands them to the screen. Checks answer a text key, empty when the
// field passes.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

namespace forgot_password {

// Empty: "forgotEmailRequired"; not one "@" with text before it and a part
// after it that holds a dot with text on both sides: "forgotEmailInvalid".
// White space is allowed.
QString emailError(const QString &email);
// Empty: "forgotCodeRequired"; fewer than 4 characters: "forgotCodeInvalid".
QString codeError(const QString &code);
// Empty: "forgotPasswordRequired"; fewer than 6: "forgotPasswordTooShort".
QString passwordError(const QString &password);
// Empty: "forgotConfirmRequired"; not the new password: "forgotConfirmMismatch".
QString confirmationError(const QString &confirmation, const QString &password);

struct Fields
{
    QString email;
    QString code;
    QString password;
    QString confirmation;
};

// What Continue does on a step, after the checks of that step's fields.
enum class Action {
    None,          // a check failed: nothing is sent, the step stays
    SendCode,      // step 0: ask for a code (the step moves when it is sent)
    ShowPassword,  // step 1: move to step 2
    ResetPassword, // step 2: send the reset
};
Action continueAction(int step, const Fields &fields);
// Back moves one step down, never below 0.
int stepBack(int step);

} // namespace forgot_password

class ForgotPasswordForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Action { None, SendCode, ShowPassword, ResetPassword };
    Q_ENUM(Action)

    explicit ForgotPasswordForm(QObject *parent = nullptr);

    Q_INVOKABLE QString emailError(const QString &email) const;
    Q_INVOKABLE QString codeError(const QString &code) const;
    Q_INVOKABLE QString passwordError(const QString &password) const;
    Q_INVOKABLE QString confirmationError(const QString &confirmation, const QString &password) const;
    Q_INVOKABLE ForgotPasswordForm::Action continueAction(int step, const QString &email, const QString &code,
                                                          const QString &password, const QString &confirmation) const;
    Q_INVOKABLE int stepBack(int step) const { return forgot_password::stepBack(step); }
};
