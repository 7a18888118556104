// The Zentar server list's text styles, in the colours of one brightness.
// Screens read them as ZentarKit.servers; the status colours are the kit's
// (ZentarKit.successGreen, ...).
#pragma once

#include "presentation/theme/palvenor_theme.h"

#include <QColor>
#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

// Gives QML a set of text styles worked out on demand from one flag. The value holds nothing but
// `isDark`, and its getters are const and take no arguments. ZentarKit::servers() makes a new
// value with the theme's current flag, so a change of brightness reaches a view by reading that
// property again, not by altering a value it already holds.
class ZentarServerStyles
{
    // A gadget has properties but no signals, so none of these can notify by itself.
    // ZentarKit::themeChanged does that for the value as a whole.
    Q_GADGET
    QML_VALUE_TYPE(zentarServerStyles)
    Q_PROPERTY(bool isDark MEMBER isDark)
    // The colour of unlit latency bars.
    Q_PROPERTY(QColor unlitBar READ unlitBar)

    Q_PROPERTY(TextStyle title READ title)
    Q_PROPERTY(TextStyle countLine READ countLine)
    Q_PROPERTY(TextStyle searchInput READ searchInput)
    Q_PROPERTY(TextStyle searchHint READ searchHint)
    Q_PROPERTY(TextStyle chip READ chip)
    Q_PROPERTY(TextStyle continentIcon READ continentIcon)
    Q_PROPERTY(TextStyle continentName READ continentName)
    Q_PROPERTY(TextStyle continentBadge READ continentBadge)
    Q_PROPERTY(TextStyle countryFlag READ countryFlag)
    Q_PROPERTY(TextStyle countryName READ countryName)
    Q_PROPERTY(TextStyle countryCount READ countryCount)
    Q_PROPERTY(TextStyle rowName READ rowName)
    Q_PROPERTY(TextStyle rowType READ rowType)
    Q_PROPERTY(TextStyle rowSeparator READ rowSeparator)
    Q_PROPERTY(TextStyle rowLatency READ rowLatency)
    Q_PROPERTY(TextStyle rowRate READ rowRate)
    Q_PROPERTY(TextStyle indexLabel READ indexLabel)
    Q_PROPERTY(TextStyle messageTitle READ messageTitle)
    Q_PROPERTY(TextStyle messageText READ messageText)
    Q_PROPERTY(TextStyle emptyText READ emptyText)
    Q_PROPERTY(TextStyle errorText READ errorText)

public:
    // ZentarKit::servers() sets this by brace initialisation, which needs the class to stay an
    // aggregate: a constructor or a private data member here would break that call.
    bool isDark = true;

    QColor unlitBar() const;

    TextStyle title() const;
    TextStyle countLine() const;
    TextStyle searchInput() const;
    TextStyle searchHint() const;
    TextStyle chip() const;
    TextStyle continentIcon() const;
    TextStyle continentName() const;
    TextStyle continentBadge() const;
    TextStyle countryFlag() const;
    TextStyle countryName() const;
    TextStyle countryCount() const;
    TextStyle rowName() const;
    TextStyle rowType() const;
    TextStyle rowSeparator() const;
    TextStyle rowLatency() const;
    TextStyle rowRate() const;
    TextStyle indexLabel() const;
    TextStyle messageTitle() const;
    TextStyle messageText() const;
    TextStyle emptyText() const;
    TextStyle errorText() const;

    // Compares `isDark` alone, so two dark values are equal.
    bool operator==(const ZentarServerStyles &) const = default;
};
