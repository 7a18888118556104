// Opens links in the external browser or mail application. Only http, https,
// mailto and tg links are opened; anything else, a link that does not parse
// and a link the platform cannot open are dropped without a word.
#pragma once

#include <QObject>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

// The platform side: can this URL be opened, and open it.
class UrlLauncher
{
public:
    virtual ~UrlLauncher();
    virtual bool canLaunch(const QUrl &url) = 0;
    virtual bool launch(const QUrl &url) = 0;
};

// The desktop's default applications.
class DesktopUrlLauncher final : public UrlLauncher
{
public:
    bool canLaunch(const QUrl &url) override;
    bool launch(const QUrl &url) override;
};

class LinkOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // No default constructor: QML must take the shared instance from create().
    // A null launcher means the desktop's.
    explicit LinkOpener(std::unique_ptr<UrlLauncher> launcher, QObject *parent = nullptr);
    ~LinkOpener() override;

    static LinkOpener *instance();
    static LinkOpener *create(QQmlEngine *, QJSEngine *);

    // Replaces the platform side (tests put a fake here).
    void setLauncher(std::unique_ptr<UrlLauncher> launcher);

    // True when the link was handed to the platform.
    Q_INVOKABLE bool open(const QString &link);

    static bool isAllowed(const QUrl &url);

signals:
    void opened(const QString &link);

private:
    std::unique_ptr<UrlLauncher> m_launcher;
};
