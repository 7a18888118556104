// Which of the app's three languages to show for a list of preferred
// locales: before the stored choice is loaded the desktop's languages, after
// it the one stored locale.
//
// The supported locales are, in order, ru, en and zh_TW. A preferred locale
// with the language and country of a supported one is taken at once; else the
// first preferred locale whose language is supported wins (so any Chinese,
// with or without a region, gives zh_TW), a later preferred locale still
// getting its chance at an exact match first; failing any language, a
// supported locale of the same country; when nothing matches, ru.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace locale_resolution {

// Takes "en-US", "en_US", "zh-Hant-TW", "ru", ... Returns "ru", "en" or
// "zh_TW".
QString resolve(const QStringList &preferred);

// The desktop's preferred languages, most preferred first.
QStringList systemLanguages();

} // namespace locale_resolution

class LocaleResolution : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList systemLanguages READ systemLanguages WRITE setSystemLanguages NOTIFY systemLanguagesChanged)

public:
    explicit LocaleResolution(QObject *parent);

    static LocaleResolution *instance();
    static LocaleResolution *create(QQmlEngine *, QJSEngine *);

    // The desktop's list, unless a test put another one here.
    QStringList systemLanguages() const { return m_systemLanguages; }
    void setSystemLanguages(const QStringList &languages);

    Q_INVOKABLE QString resolve(const QStringList &preferred) const;

signals:
    void systemLanguagesChanged();

private:
    QStringList m_systemLanguages;
};
