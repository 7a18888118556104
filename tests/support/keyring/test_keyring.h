// For tests that use the real credential store.
#pragma once

#include <QString>

namespace palvenor::testing {

// Checks that a secret service answers on the session bus and has a default
// collection; when gnome-keyring runs without one (started with an empty
// password it creates no "login" keyring), creates one and makes it the
// default. Returns an empty text when the store is usable, else why not.
QString ensureDefaultKeyringCollection();

} // namespace palvenor::testing
