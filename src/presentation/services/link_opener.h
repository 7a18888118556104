// Opens links in the external browser or mail application. Only http, https,
// mailto and tg links are opened; anything else, a link that does not parse
// and a link the platform cannot open are dropped without a word.
//
// The brand's own links are opened by use, each with its own allow-list:
// the website and the Telegram channel only as https links, the support
// mailbox only as a mailto link (openWebsite, openTelegram, openSupportMail).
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
    // What a link is opened as; each use takes only its own kind of link.
    enum class Use {
        Any,         // http, https, mailto, tg
        Website,     // https only
        Telegram,    // https only
        SupportMail, // mailto only
    };
    Q_ENUM(Use)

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
    Q_INVOKABLE bool openAs(const QString &link, LinkOpener::Use use);
    Q_INVOKABLE bool openWebsite(const QString &link) { return openAs(link, Use::Website); }
    Q_INVOKABLE bool openTelegram(const QString &link) { return openAs(link, Use::Telegram); }
    Q_INVOKABLE bool openSupportMail(const QString &link) { return openAs(link, Use::SupportMail); }

    static bool isAllowed(const QUrl &url, Use use = Use::Any);

    // The support mailbox of a website: "mailto:support@" and the host of
    // the parsed link ("https://palvenor.app/help" -> "mailto:support@palvenor.app").
    // Empty when the link has no host; opening an empty link does nothing.
    Q_INVOKABLE static QString supportMailLink(const QString &websiteUrl);

signals:
    void opened(const QString &link);

private:
    std::unique_ptr<UrlLauncher> m_launcher;
};
