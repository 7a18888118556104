/*
 * Keeps one theme object for the whole process and works out the brightness in effect from two
 * inputs: the chosen mode and the desktop's appearance, read at construction and again on each
 * palette change event. Either input sends its own signal when it changes, and themeChanged
 * follows only if isDark() came out different.
 */
#include "presentation/theme/theme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQmlEngine>

Theme::Theme(QObject *parent) : QObject(parent)
{
    readSystemAppearance();
    if (qApp)
        qApp->installEventFilter(this);
}

Theme *Theme::instance()
{
    static Theme *theme = new Theme(nullptr);
    return theme;
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    Theme *theme = instance();
    // Without this the QML engine would own the object and delete it, though instance() goes on
    // handing it out.
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

void Theme::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    // Taken before the change: from Dark to System on a dark desktop, modeChanged goes out but
    // themeChanged does not.
    const bool wasDark = isDark();
    m_mode = mode;
    emit modeChanged();
    if (isDark() != wasDark)
        emit themeChanged();
}

bool Theme::isDark() const
{
    switch (m_mode) {
    case Light:
        return false;
    case Dark:
        return true;
    case System:
        break;
    }
    return m_systemIsDark;
}

QColor Theme::withAlpha(const QColor &color, double alpha) const
{
    return ::withAlpha(color, alpha);
}

bool Theme::isDarkPalette(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightnessF() < palette.color(QPalette::WindowText).lightnessF();
}

bool Theme::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        readSystemAppearance();
    return QObject::eventFilter(watched, event);
}

void Theme::readSystemAppearance()
{
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Without a GUI application there is no palette, and dark is assumed.
    const bool dark = app ? isDarkPalette(QGuiApplication::palette()) : true;
    if (dark == m_systemIsDark)
        return;
    const bool wasDark = isDark();
    m_systemIsDark = dark;
    emit systemIsDarkChanged();
    if (isDark() != wasDark)
        emit themeChanged();
}
