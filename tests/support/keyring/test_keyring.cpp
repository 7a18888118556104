/*
 * Prepares, locks, unlocks and inspects the default collection of the session bus's secret service
 * through plain D-Bus calls, and builds command lines that give a program a keyring or a bus of
 * its own. Waiting repeats the ensure step until it succeeds or time runs out; unlocking is that
 * step followed by a look at the Locked property. Helpers that report a problem return an empty
 * text for success, else the reason. runInPrivateKeyring replaces the running process and marks
 * the next pass through an environment variable, so that pass waits for the keyring instead of
 * starting the script again.
 */
#include "test_keyring.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

// A secret as the Secret Service passes it, the D-Bus structure (oayays): the order and types of
// the fields are the wire format.
struct Secret
{
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

// Writes the fields in the order operator>> reads them; change both together, since this order
// also gives the type its D-Bus signature.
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

// Has to stand at global scope, hence the break in the unnamed namespace, and ahead of the first
// QVariant::fromValue of a Secret.
Q_DECLARE_METATYPE(Secret)

namespace {

const QString kSecrets = QStringLiteral("org.freedesktop.secrets");
const QString kSecretsPath = QStringLiteral("/org/freedesktop/secrets");

// Set in the environment of a program that runInPrivateKeyring runs again.
constexpr auto kPrivateKeyringVariable = "PALVENOR_PRIVATE_KEYRING";

// The default collection's path, or why there is none.
QString defaultCollection(QDBusInterface &secrets, QString *problem)
{
    const QDBusReply<QDBusObjectPath> alias = secrets.call(QStringLiteral("ReadAlias"), QStringLiteral("default"));
    if (!alias.isValid()) {
        *problem = alias.error().message();
        return {};
    }
    // ReadAlias answers "/" when no collection carries the alias, so a valid reply alone does not
    // prove there is one.
    if (alias.value().path() == QLatin1String("/")) {
        *problem = QStringLiteral("no default collection");
        return {};
    }
    return alias.value().path();
}

// Sets `path` to the default collection's path; returns why there is none.
QString findDefaultCollection(QDBusInterface &secrets, QString *path)
{
    // Checked first, so that a missing service is told apart from a service without a default
    // collection.
    if (!secrets.isValid())
        return QStringLiteral("no secret service on the session bus");
    QString problem;
    *path = defaultCollection(secrets, &problem);
    return path->isEmpty() ? problem : QString();
}

} // namespace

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

    // Must come before the first call that carries a Secret: QtDBus cannot marshal a type it has
    // no operators registered for.
    qDBusRegisterMetaType<Secret>();
    // The reply holds the algorithm's output first and the session's path second, so fewer than
    // two arguments is a failure and the path is read at index 1.
    const QDBusMessage session = secrets.call(QStringLiteral("OpenSession"), QStringLiteral("plain"),
                                              QVariant::fromValue(QDBusVariant(QString())));
    if (session.type() != QDBusMessage::ReplyMessage || session.arguments().size() < 2)
        return QStringLiteral("cannot open a secret service session");
    const auto sessionPath = qdbus_cast<QDBusObjectPath>(session.arguments().at(1));
    // In a "plain" session the value travels unencrypted, so the parameters stay empty and the
    // password goes in as it is.
    const Secret master{sessionPath, {}, QByteArray(kTestKeyringPassword), QStringLiteral("text/plain")};
    QDBusInterface keyring(service, path, QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
                           bus);

    // Any path but "/" is an existing collection: it is unlocked if need be and never created a
    // second time.
    if (alias.value().path() != QLatin1String("/")) {
        // A collection this helper made in an earlier session comes back locked.
        QDBusInterface collection(service, alias.value().path(), QStringLiteral("org.freedesktop.Secret.Collection"),
                                  bus);
        if (!collection.property("Locked").toBool())
            return {};
        const QDBusMessage unlocked = keyring.call(QStringLiteral("UnlockWithMasterPassword"),
                                                   QVariant::fromValue(alias.value()), QVariant::fromValue(master));
        // Only an error reply counts as failure here; unlockDefaultKeyringCollection reads Locked
        // again afterwards.
        if (unlocked.type() == QDBusMessage::ErrorMessage)
            return QStringLiteral("the default collection is locked: ") + unlocked.errorMessage();
        return {};
    }

    QVariantMap properties;
    // Collection properties are keyed by their full D-Bus name, interface included.
    properties.insert(QStringLiteral("org.freedesktop.Secret.Collection.Label"), QStringLiteral("palvenor-test"));
    const QDBusReply<QDBusObjectPath> created =
        keyring.call(QStringLiteral("CreateWithMasterPassword"), properties, QVariant::fromValue(master));
    if (!created.isValid())
        return created.error().message();
    // The new collection is not the default until it carries the alias. Without this step the next
    // call would read "/" again and create another one.
    const QDBusMessage set =
        secrets.call(QStringLiteral("SetAlias"), QStringLiteral("default"), QVariant::fromValue(created.value()));
    if (set.type() == QDBusMessage::ErrorMessage)
        return set.errorMessage();
    return {};
}

QString lockDefaultKeyringCollection()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusInterface secrets(kSecrets, kSecretsPath, QStringLiteral("org.freedesktop.Secret.Service"), bus);
    QString path;
    if (const QString problem = findDefaultCollection(secrets, &path); !problem.isEmpty())
        return problem;
    // Lock takes a list of object paths, so the single collection is wrapped in one.
    const QDBusMessage locked =
        secrets.call(QStringLiteral("Lock"), QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(path)}));
    if (locked.type() == QDBusMessage::ErrorMessage)
        return locked.errorMessage();
    // A reply without an error does not prove the lock took effect, so the collection's own
    // property decides.
    QDBusInterface collection(kSecrets, path, QStringLiteral("org.freedesktop.Secret.Collection"), bus);
    return collection.property("Locked").toBool() ? QString() : QStringLiteral("the collection did not lock");
}

QString unlockDefaultKeyringCollection()
{
    // Making sure of the default collection unlocks it when it is locked.
    if (const QString problem = ensureDefaultKeyringCollection(); !problem.isEmpty())
        return problem;
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusInterface secrets(kSecrets, kSecretsPath, QStringLiteral("org.freedesktop.Secret.Service"), bus);
    QString path;
    if (const QString problem = findDefaultCollection(secrets, &path); !problem.isEmpty())
        return problem;
    // Reads the state back, because the ensure step accepts any unlock reply that is not an error.
    QDBusInterface collection(kSecrets, path, QStringLiteral("org.freedesktop.Secret.Collection"), bus);
    return collection.property("Locked").toBool() ? QStringLiteral("the collection is still locked") : QString();
}

QString waitForDefaultKeyringCollection()
{
    QElapsedTimer clock;
    clock.start();
    QString problem;
    // Tries first and looks at the clock only after a failure, so there is at least one attempt.
    // With attempts that fail at once, 100 ms pauses within 10000 ms give about 100 tries; a slow
    // attempt can run past the limit. The last reason is what the caller gets.
    while (!(problem = ensureDefaultKeyringCollection()).isEmpty() && clock.elapsed() < 10000)
        QThread::msleep(100);
    return problem;
}

int runInPrivateKeyring(int argc, char **argv)
{
    // Set means this is the pass inside the private session: 1 ends the program with a failure, -1
    // lets main() go on.
    if (qEnvironmentVariableIsSet(kPrivateKeyringVariable)) {
        const QString problem = waitForDefaultKeyringCollection();
        if (!problem.isEmpty()) {
            std::fprintf(stderr, "the private credential store is not usable: %s\n", qPrintable(problem));
            return 1;
        }
        return -1;
    }
    // Set before execv, which hands the current environment on to the new process image; without
    // it the program would start the script over and over.
    qputenv(kPrivateKeyringVariable, "1");
    const QByteArray script = QByteArrayLiteral(PALVENOR_KEYRING_SESSION_SCRIPT);
    // The script is its own argument 0, followed by the whole argv. A run as "prog -v" becomes
    // script, "prog", "-v", null.
    std::vector<char *> arguments{const_cast<char *>(script.constData())};
    for (int i = 0; i < argc; ++i)
        arguments.push_back(argv[i]);
    // execv finds the end of the list by this null pointer.
    arguments.push_back(nullptr);
    ::execv(script.constData(), arguments.data());
    // Reached only when execv failed: on success this process image is gone.
    std::fprintf(stderr, "cannot run %s\n", script.constData());
    return 1;
}

QStringList commandInNewKeyring(const QString &program, const QStringList &arguments)
{
    // The same order runInPrivateKeyring uses: the script, the program, then its arguments.
    return QStringList{QString::fromLocal8Bit(PALVENOR_KEYRING_SESSION_SCRIPT), program} + arguments;
}

int secretServiceItems(const QString &service, const QString &key)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusInterface secrets(kSecrets, kSecretsPath, QStringLiteral("org.freedesktop.Secret.Service"), bus);
    if (!secrets.isValid())
        return -1;
    // Lets QtDBus marshal the attributes as a{ss}; it has to be registered before the call below.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    const QMap<QString, QString> attributes{{QStringLiteral("user"), key}, {QStringLiteral("server"), service}};
    const QDBusMessage found = secrets.call(QStringLiteral("SearchItems"), QVariant::fromValue(attributes));
    // SearchItems returns two lists, unlocked items and locked ones; another shape counts as no
    // answer.
    if (found.type() != QDBusMessage::ReplyMessage || found.arguments().size() != 2)
        return -1;
    // One unlocked item and two locked ones give 3.
    return int(qdbus_cast<QList<QDBusObjectPath>>(found.arguments().at(0)).size() +
               qdbus_cast<QList<QDBusObjectPath>>(found.arguments().at(1)).size());
}

QStringList commandOnPrivateBus(const QString &folder, const QString &program, const QStringList &arguments)
{
    // A session bus that starts nothing on demand: no service folders.
    const QString config = QDir(folder).filePath(QStringLiteral("private-bus.conf"));
    QFile file(config);
    // Truncating replaces the file of an earlier call with the same folder. A failure ends the
    // program, since the returned command would be useless without it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(config));
    file.write(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)");
    // Closing flushes the text to disk before the caller can start the command that reads it.
    file.close();
    // The "--" ends dbus-run-session's own options, so the program's arguments pass through
    // untouched.
    return QStringList{QStringLiteral("dbus-run-session"), QStringLiteral("--config-file=") + config,
                       QStringLiteral("--"), program} +
           arguments;
}

} // namespace palvenor::testing
