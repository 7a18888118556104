/*
 * Passes snack bar requests on as signals from one process-wide object, which shows nothing
 * itself; the plain, error and success variants all go through show(), which settles the duration.
 */
#include "presentation/widgets/base/snacks.h"

#include "presentation/theme/palvenor_theme.h"

#include <QJSEngine>

Snacks::Snacks(QObject *parent) : QObject(parent) {}

Snacks *Snacks::instance()
{
    static Snacks *snacks = new Snacks(nullptr);
    return snacks;
}

Snacks *Snacks::create(QQmlEngine *, QJSEngine *)
{
    Snacks *snacks = instance();
    QJSEngine::setObjectOwnership(snacks, QJSEngine::CppOwnership);
    return snacks;
}

QColor Snacks::errorColor() const
{
    return PalvenorColors::error();
}

QColor Snacks::successColor() const
{
    return PalvenorColors::success();
}

void Snacks::setBottomInset(qreal inset)
{
    // A negative inset counts as 0.
    inset = qMax<qreal>(0, inset);
    // qFuzzyCompare() compares relative to the values and does not work near 0, so both sides are
    // shifted by 1: 0 against 0 becomes 1 against 1.
    if (qFuzzyCompare(inset + 1, m_bottomInset + 1))
        return;
    m_bottomInset = inset;
    emit bottomInsetChanged();
}

void Snacks::show(const QString &text, const QColor &background, const QColor &textColor, int duration)
{
    emit requested(text, background, textColor, duration > 0 ? duration : kDefaultDuration);
}

void Snacks::showPlain(const QString &text)
{
    // Transparent stands for the theme's own colour, here for both background and text.
    show(text, Qt::transparent, Qt::transparent, kDefaultDuration);
}

void Snacks::showError(const QString &text)
{
    show(text, errorColor(), Qt::transparent, kDefaultDuration);
}

void Snacks::showSuccess(const QString &text)
{
    show(text, successColor(), Qt::transparent, kDefaultDuration);
}

void Snacks::hideCurrent()
{
    emit hideRequested();
}
