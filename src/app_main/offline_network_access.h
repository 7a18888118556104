// The QML engine's network access: none. Rich text and images in the screens
// would otherwise fetch whatever a panel text names, from any host, outside
// the tunnel. Every request the engine makes fails at once with
// QNetworkReply::ContentAccessDenied; the panel calls have their own manager.
// Only data: URLs, which are decoded in place, are answered.
//
// The app installs it on its engine before the window is loaded
// (AppShell::start); a program with an engine of its own does the same:
//     OfflineNetworkAccessFactory::install(engine);
#pragma once

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlNetworkAccessManagerFactory>
#include <QtCore/qglobal.h>

#include <atomic>
#include <memory>

#if defined(PALVENOR_APP_BUILD)
#define PALVENOR_APP_NETWORK_EXPORT Q_DECL_EXPORT
#else
#define PALVENOR_APP_NETWORK_EXPORT Q_DECL_IMPORT
#endif

class QQmlEngine;

// A reply that has already failed: no data, ContentAccessDenied, and its
// errorOccurred and finished signals on the next turn of the event loop.
class PALVENOR_APP_NETWORK_EXPORT RefusedNetworkReply final : public QNetworkReply
{
    Q_OBJECT

public:
    RefusedNetworkReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                        QObject *parent = nullptr);

    void abort() override {}
    qint64 bytesAvailable() const override { return 0; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

// A manager that sends nothing: every request but a data: URL gets a
// RefusedNetworkReply.
class PALVENOR_APP_NETWORK_EXPORT OfflineNetworkAccessManager final : public QNetworkAccessManager
{
    Q_OBJECT

public:
    // `refusals`, when given, counts the refusals of every manager sharing it.
    explicit OfflineNetworkAccessManager(QObject *parent = nullptr,
                                         std::shared_ptr<std::atomic_int> refusals = nullptr);

    // How many requests this manager refused.
    int refusedCount() const { return m_refused; }

signals:
    void refused(const QUrl &url);

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData = nullptr) override;

private:
    int m_refused = 0;
    std::shared_ptr<std::atomic_int> m_refusals;
};

// Makes the managers of an engine (it calls create() from its loader threads
// too, so create() is thread-safe).
class PALVENOR_APP_NETWORK_EXPORT OfflineNetworkAccessFactory final : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;

    // Requests refused by all managers this factory made.
    int refusedCount() const { return *m_refusals; }

    // Gives `engine` a factory that lives exactly as long as the engine (the
    // engine does not own its factory). Returns it.
    static OfflineNetworkAccessFactory *install(QQmlEngine &engine);

private:
    std::shared_ptr<std::atomic_int> m_refusals = std::make_shared<std::atomic_int>(0);
};
