// Turns an error key, or any other failure message, into the text to show in
// the language of the active text set. Screens call it at the moment they
// show an error.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

class AppLocalizations;

class LocalizedErrorMapper
{
public:
    LocalizedErrorMapper() = delete;

    // An error key gives its text; a failure text the app raises itself
    // (ErrorMessageMapper::mapBuiltIn) gives its key's text; any other
    // message goes through the word rules of _mapByPattern. Never fails; any
    // input gives a text.
    static QString getLocalizedError(const AppLocalizations &l10n, const QString &message);

    // For a message that is not a key: the first word rule that matches the
    // lower-cased message gives its key's text. With no match, a message
    // holding a Chinese character is shown as it is, and anything else as the
    // "errorOperationFailed" text.
    static QString _mapByPattern(const AppLocalizations &l10n, const QString &message);

    // Every key the rules can answer with. For checks that each has its texts.
    static QStringList keysUsed();
};
