#include "test_keyring.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

namespace {

struct Secret
{
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

QDBusArgument &operator<<(QDBusArgument &arg, const Secret &s)
{
    arg.beginStructure();
    arg << s.session << s.parameters << s.value << s.contentType;
    arg.endStructure();
    return arg;
}

const QDBusArgument &operator>>(const QDBusArgument &arg, Secret &s)
{
    arg.beginStructure();
    arg >> s.session >> s.parameters >> s.value >> s.contentType;
    arg.endStructure();
    return arg;
}

} // namespace

Q_DECLARE_METATYPE(Secret)

namespace palvenor::testing {

QString ensureDefaultKeyringCollection()
{
    const QString service = QStringLiteral("org.freedesktop.secrets");
    const QString path = QStringLiteral("/org/freedesktop/secrets");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return QStringLiteral("no session bus");
    QDBusInterface secrets(service, path, QStringLiteral("org.freedesktop.Secret.Service"), bus);
    if (!secrets.isValid())
        return QStringLiteral("no secret service on the session bus");

    const QDBusReply<QDBusObjectPath> alias = secrets.call(QStringLiteral("ReadAlias"), QStringLiteral("default"));
    if (!alias.isValid())
        return alias.error().message();

    qDBusRegisterMetaType<Secret>();
    const QDBusMessage session = secrets.call(QStringLiteral("OpenSession"), QStringLiteral("plain"),
                                              QVariant::fromValue(QDBusVariant(QString())));
    if (session.type() != QDBusMessage::ReplyMessage || session.arguments().size() < 2)
        return QStringLiteral("cannot open a secret service session");
    const auto sessionPath = qdbus_cast<QDBusObjectPath>(session.arguments().at(1));
    const Secret master{sessionPath, {}, QByteArrayLiteral("palvenor-test"), QStringLiteral("text/plain")};
    QDBusInterface keyring(service, path, QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
                           bus);

    if (alias.value().path() != QLatin1String("/")) {
        // A collection this helper made in an earlier session comes back locked.
        QDBusInterface collection(service, alias.value().path(), QStringLiteral("org.freedesktop.Secret.Collection"),
                                  bus);
        if (!collection.property("Locked").toBool())
            return {};
        const QDBusMessage unlocked = keyring.call(QStringLiteral("UnlockWithMasterPassword"),
                                                   QVariant::fromValue(alias.value()), QVariant::fromValue(master));
        if (unlocked.type() == QDBusMessage::ErrorMessage)
            return QStringLiteral("the default collection is locked: ") + unlocked.errorMessage();
        return {};
    }

    QVariantMap properties;
    properties.insert(QStringLiteral("org.freedesktop.Secret.Collection.Label"), QStringLiteral("palvenor-test"));
    const QDBusReply<QDBusObjectPath> created =
        keyring.call(QStringLiteral("CreateWithMasterPassword"), properties, QVariant::fromValue(master));
    if (!created.isValid())
        return created.error().message();
    const QDBusMessage set =
        secrets.call(QStringLiteral("SetAlias"), QStringLiteral("default"), QVariant::fromValue(created.value()));
    if (set.type() == QDBusMessage::ErrorMessage)
        return set.errorMessage();
    return {};
}

} // namespace palvenor::testing
