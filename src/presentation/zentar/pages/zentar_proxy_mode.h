// The proxy mode as the account screen shows and sets it: the preference
// "proxy_mode" that the settings screen writes and the connection holder
// reads at each connect, so a mode chosen here is the one the next connect
// uses.
//
// The store is the app's preference store, handed over at start-up. Without
// one (screen tests) the mode lives in memory, shared by every instance, like
// the store would be.
#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

class LocalStorageService;

class ZentarProxyMode : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // "rule", "global" or "direct"; a stored value that is none of them, or
    // none at all, reads "rule".
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)

public:
    explicit ZentarProxyMode(QObject *parent = nullptr);
    ~ZentarProxyMode() override;

    static void setStore(std::shared_ptr<LocalStorageService> store);

    QString mode() const;
    // A value other than the three is ignored.
    void setMode(const QString &mode);

    // The three modes in the order the sheet lists them.
    static bool isMode(const QString &mode);

signals:
    void modeChanged();
};
