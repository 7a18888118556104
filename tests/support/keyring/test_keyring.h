// For tests that use the real credential store.
#pragma once

#include <QString>
#include <QStringList>

namespace palvenor::testing {

// The password of the test keyring (scripts/keyring-session.sh).
inline constexpr auto kTestKeyringPassword = "palvenor-test";

// Checks that a secret service answers on the session bus and has a default
// collection; when gnome-keyring runs without one (started with an empty
// password it creates no "login" keyring), creates one and makes it the
// default. Returns an empty text when the store is usable, else why not.
QString ensureDefaultKeyringCollection();
// The same, tried again for a few seconds while the daemon may still be
// starting.
QString waitForDefaultKeyringCollection();

// Locks the default collection through the Secret Service, as a keyring
// daemon restarted without the user's password leaves it. Every test of the
// session shares that collection: only a program in a keyring session of its
// own (runInPrivateKeyring) may lock it. Returns an empty text when it is
// locked, else why not.
QString lockDefaultKeyringCollection();
// Unlocks the default collection with the test keyring's password, without a
// prompt (gnome-keyring's own interface). Empty text when it is unlocked.
QString unlockDefaultKeyringCollection();

// Call first in the main() of a test program that locks the keyring. Outside
// a keyring session of its own it runs this program again, with the same
// arguments, inside one (scripts/keyring-session.sh: a private session bus and
// gnome-keyring in a temporary folder) and returns that run's exit status.
// Inside it, it waits until the default collection is ready and returns -1:
// go on with the tests.
int runInPrivateKeyring(int argc, char **argv);

// The command line (program first) that runs `program` with `arguments` in a
// keyring session of its own, with a new empty keyring (another store than
// the caller's). The program waits for its default collection itself
// (waitForDefaultKeyringCollection).
QStringList commandInNewKeyring(const QString &program, const QStringList &arguments);

// How many items (locked or not) the Secret Service of the session bus holds
// under QtKeychain's attributes for `key` of `service`; -1 when no Secret
// Service answers.
int secretServiceItems(const QString &service, const QString &key);

// The command line (program first) that runs `program` with `arguments` on a
// session bus of its own, on which no service is started on demand: a secret
// service is there only when the program provides one. The bus configuration
// is written into `folder`.
QStringList commandOnPrivateBus(const QString &folder, const QString &program, const QStringList &arguments);

} // namespace palvenor::testing
