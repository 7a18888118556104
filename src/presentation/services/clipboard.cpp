/*
 * Offers the system clipboard's text as a QML property, through one shared object for C++ and QML.
 */
#include "presentation/services/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>

Clipboard::Clipboard(QObject *parent) : QObject(parent)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, &Clipboard::textChanged);
}

// No connection is made here, so a double has to emit textChanged itself.
Clipboard::Clipboard(Detached, QObject *parent) : QObject(parent) {}

Clipboard *Clipboard::instance()
{
    // Created on the first call and not deleted here, so callers must not delete it either.
    static Clipboard *clipboard = new Clipboard(nullptr);
    return clipboard;
}

Clipboard *Clipboard::create(QQmlEngine *, QJSEngine *)
{
    Clipboard *clipboard = instance();
    // Without this the QML engine would take ownership of the shared object and delete it.
    QJSEngine::setObjectOwnership(clipboard, QJSEngine::CppOwnership);
    return clipboard;
}

QString Clipboard::text() const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

void Clipboard::setText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}
