// Text sets by name for table tests, including one of no known language.
#pragma once

#include "l10n/app_localizations.h"

#include <QString>

#include <memory>

// A set of none of the three classes: it reads the English texts.
class OtherLocalizations final : public AppLocalizations
{
public:
    QString localeName() const override { return QStringLiteral("fr"); }
};

inline std::unique_ptr<AppLocalizations> makeLocalizations(const QString &which)
{
    if (which == QLatin1String("ru"))
        return std::make_unique<AppLocalizationsRu>();
    if (which == QLatin1String("zh_TW"))
        return std::make_unique<AppLocalizationsZhTw>();
    if (which == QLatin1String("en"))
        return std::make_unique<AppLocalizationsEn>();
    return std::make_unique<OtherLocalizations>();
}
