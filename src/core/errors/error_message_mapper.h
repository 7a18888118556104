// Turns a failure text from the panel (English or Chinese, in any of the
// wordings the panel uses) into one of the app's error keys ("errorUnknown",
// "errorOrderNotFound", ...), which LocalizedErrorMapper later shows in the
// active language.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class ErrorMessageMapper
{
public:
    ErrorMessageMapper() = delete;

    // The error key for a panel message, tried in this order: empty message;
    // exact English text; exact Chinese text; English text ignoring case;
    // English text contained (ignoring case); keyword rules. When nothing
    // matches, a message holding a Chinese character comes back as it is
    // (trimmed, without an "Exception:" prefix); anything else gives
    // "errorOperationFailed". Never fails; any input gives a text.
    static QString map(const QString &message);

    // The key of a failure text that the app raises itself rather than the
    // panel: the panel client's built-in texts (Chinese, plus "Reply body
    // larger than 32 MB" and the transport's bad-certificate and no-host
    // texts), the remote data sources' default texts, and the proxy host's
    // failure messages (their "<what failed>: <reason>" forms included).
    // None for any other text. Matches the text as given, without trimming.
    static std::optional<QString> mapBuiltIn(const QString &message);

    // True when the text holds at least one character in U+4E00..U+9FA5.
    static bool _isChinese(QStringView text);

    // Every key that the mapper can answer with, table by table (with
    // repeats). For checks that each one has its texts.
    static QStringList keysUsed();
};
