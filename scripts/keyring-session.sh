#!/usr/bin/env bash
# Runs a command inside a private session bus with an unlocked gnome-keyring
# whose keyring files live in a temporary folder of this run, so the sign-in
# token never reaches the user's own keyring (which, with another password,
# would stay locked anyway).
#
#   scripts/keyring-session.sh [--prepare PROGRAM] COMMAND [ARGUMENTS...]
#
# --prepare runs PROGRAM first, inside the session: the tests pass
# palvenor-keyring-prepare, which makes the default collection once (tests
# that ran side by side and each found none raced to make it and some found
# it locked). The command's exit status is the script's.
set -euo pipefail
if [ "${PALVENOR_KEYRING_SESSION:-}" != "$$" ]; then
  # The session bus first; this script then runs again inside it.
  exec dbus-run-session -- bash -c 'PALVENOR_KEYRING_SESSION=$$ exec "$0" "$@"' "$0" "$@"
fi
data_home=$(mktemp -d)
trap 'rm -rf "$data_home"' EXIT
export XDG_DATA_HOME=$data_home
eval "$(printf palvenor-test | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)" || true
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK
unset PALVENOR_KEYRING_SESSION
if [ "${1:-}" = --prepare ]; then
  "$2"
  shift 2
fi
"$@"
