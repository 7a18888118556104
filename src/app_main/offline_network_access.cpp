/*
 * Refuses the network requests of a QML engine by answering them with replies that have already
 * failed. install gives the engine a factory, the factory makes its managers, and each manager's
 * createRequest passes data: URLs to Qt and returns a RefusedNetworkReply for the rest. The
 * managers of one factory share a refusal counter.
 */
#include "app_main/offline_network_access.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcOfflineNetwork, "palvenor.qml.network")

RefusedNetworkReply::RefusedNetworkReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request,
                                         QObject *parent)
    : QNetworkReply(parent)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    const QString message = QStringLiteral("Network access is disabled for the user interface");
    setError(QNetworkReply::ContentAccessDenied, message);
    setFinished(true);
    // The caller gets the reply only after this constructor returns, so signals sent directly
    // would find nobody connected. With the reply as context, deleting it first also cancels the
    // queued call.
    QMetaObject::invokeMethod(
        this,
        [this] {
            emit errorOccurred(QNetworkReply::ContentAccessDenied);
            emit finished();
        },
        Qt::QueuedConnection);
}

OfflineNetworkAccessManager::OfflineNetworkAccessManager(QObject *parent, std::shared_ptr<std::atomic_int> refusals)
    : QNetworkAccessManager(parent), m_refusals(std::move(refusals))
{
}

QNetworkReply *OfflineNetworkAccessManager::createRequest(Operation operation, const QNetworkRequest &request,
                                                          QIODevice *outgoingData)
{
    // A data: URL is decoded in place and never leaves the process.
    if (request.url().scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    // The plain counter belongs to this manager alone; the shared one is atomic because managers
    // in other threads may raise it at the same time.
    ++m_refused;
    if (m_refusals)
        ++*m_refusals;
    // The host only, never the whole address (it may carry a query).
    qCDebug(lcOfflineNetwork) << "refused a request to" << request.url().host();
    emit refused(request.url());
    return new RefusedNetworkReply(operation, request, this);
}

QNetworkAccessManager *OfflineNetworkAccessFactory::create(QObject *parent)
{
    return new OfflineNetworkAccessManager(parent, m_refusals);
}

OfflineNetworkAccessFactory *OfflineNetworkAccessFactory::install(QQmlEngine &engine)
{
    auto *factory = new OfflineNetworkAccessFactory;
    engine.setNetworkAccessManagerFactory(factory);
    // destroyed() comes once the engine's own teardown is over.
    QObject::connect(&engine, &QObject::destroyed, [factory] { delete factory; });
    return factory;
}
