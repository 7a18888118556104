// The failure of a decoder that met a value of the wrong kind in panel data
// (a text where a number belongs, a list where a map belongs, ...).
//
// Its text form is "FormatException: " followed by the message, which the
// error extraction of the state holders strips again. The message is kept
// deliberately plain: it names no field and holds none of the words the error
// mappers look for, so a malformed reply is never shown as some other failure
// (an expired sign-in, a network fault, ...). The offending key is kept apart
// in `field()` for logs and tests.
#pragma once

#include <QString>

#include <stdexcept>
#include <string>

class FormatException : public std::runtime_error
{
public:
    static constexpr const char *kPrefix = "FormatException: ";
    static constexpr const char *kDefaultMessage = "Unexpected value kind in panel data";

    explicit FormatException(QString field, QString message = QString::fromLatin1(kDefaultMessage))
        : std::runtime_error(std::string(kPrefix) + message.toStdString()), m_field(std::move(field)),
          m_message(std::move(message))
    {
    }

    // The description without the "FormatException: " prefix.
    const QString &message() const noexcept { return m_message; }
    // The key (or dotted key path, e.g. "codes[2].code") whose value was wrong.
    const QString &field() const noexcept { return m_field; }

private:
    QString m_field;
    QString m_message;
};
