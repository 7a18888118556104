// Plain text on the system clipboard.
#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

class Clipboard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    // No default constructor: QML must take the shared instance from create().
    explicit Clipboard(QObject *parent);

    static Clipboard *instance();
    static Clipboard *create(QQmlEngine *, QJSEngine *);

    // Virtual so that a screen test's double can keep the text itself.
    virtual QString text() const;
    virtual void setText(const QString &text);

signals:
    void textChanged();

protected:
    // Not tied to the system clipboard: for a double that keeps its own text.
    struct Detached
    {};
    Clipboard(Detached, QObject *parent);
};
