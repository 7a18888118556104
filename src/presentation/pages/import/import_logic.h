// The link import screen's one decision, as a plain function, and the QML
// singleton that hands it to the screen.
#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace link_import {

// "Import Subscription" refuses a box that is empty or holds only white
// space (spaces, tabs, line breaks).
bool isBlankLink(const QString &text);

} // namespace link_import

class ImportLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ImportLogic(QObject *parent = nullptr);

    Q_INVOKABLE bool isBlank(const QString &text) const { return link_import::isBlankLink(text); }
};
