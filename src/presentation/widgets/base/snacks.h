// Asks the window's snack host to show a snack bar. A host sits at window
// level (SnackHost.qml), so a snack bar outlives the page that asked for it.
// Errors show on the status red, successes on the status green.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

class Snacks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor errorColor READ errorColor CONSTANT)
    Q_PROPERTY(QColor successColor READ successColor CONSTANT)
    // How far above the window's bottom edge the snack bars stand: the
    // height of the bar shown along that edge (the tab shell's), 0 without.
    Q_PROPERTY(qreal bottomInset READ bottomInset WRITE setBottomInset NOTIFY bottomInsetChanged)

public:
    // How long a snack bar shows when the caller gives no time.
    static constexpr int kDefaultDuration = 4000;

    // No default constructor: QML must take the shared instance from create().
    explicit Snacks(QObject *parent);

    static Snacks *instance();
    static Snacks *create(QQmlEngine *, QJSEngine *);

    QColor errorColor() const;
    QColor successColor() const;
    qreal bottomInset() const { return m_bottomInset; }
    void setBottomInset(qreal inset);

    // background and textColor: transparent for the theme's colours; a
    // duration of 0 or less for the default.
    Q_INVOKABLE void show(const QString &text, const QColor &background, const QColor &textColor, int duration);
    Q_INVOKABLE void showPlain(const QString &text);
    Q_INVOKABLE void showError(const QString &text);
    Q_INVOKABLE void showSuccess(const QString &text);
    Q_INVOKABLE void hideCurrent();

signals:
    void requested(const QString &text, const QColor &background, const QColor &textColor, int duration);
    void hideRequested();
    void bottomInsetChanged();

private:
    qreal m_bottomInset = 0;
};
