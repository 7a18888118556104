// The C++ side of the app's texts in QML: the active language and the text
// of a key in a language. QML reads texts through the L10n singleton, whose
// t() reads `language` so that every binding using it follows a change.
#pragma once

#include "l10n/app_localizations.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

class Localization : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // "ru", "en" or "zh_TW".
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)

public:
    // No default constructor: QML must take the shared instance from create().
    explicit Localization(QObject *parent);
    ~Localization() override;

    static Localization *instance();
    static Localization *create(QQmlEngine *, QJSEngine *);

    QString language() const;
    // Takes "ru", "en" or "zh_TW" (and any locale of those languages, with
    // Chinese of any region meaning zh_TW). Anything else is ignored.
    void setLanguage(const QString &language);

    const AppLocalizations &localizations() const { return *m_active; }

    // The text of a key in the given language's set; the key itself when no
    // table has it.
    Q_INVOKABLE QString text(const QString &language, const QString &key) const;
    // A failure message or error key as shown in the given language.
    Q_INVOKABLE QString error(const QString &language, const QString &message) const;

    // The text set a language code picks ("ru", "en", "zh_TW", or any
    // locale of those languages); English for any other code.
    static TextLanguage textLanguageOf(const QString &language);

signals:
    void languageChanged();

private:
    static std::unique_ptr<AppLocalizations> setFor(const QString &language);

    std::unique_ptr<AppLocalizations> m_active;
};
