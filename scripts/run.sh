#!/usr/bin/env bash
# Installs what is missing, builds what the run needs (the app, the plug-in
# and its watcher, the stand-ins and the demo panel) and starts Palvenor.
#
# Without API_BASE_URL in the environment it runs the demo: it starts the demo
# panel on a free local port, the stand-in sing-box core and the stand-in
# networksetup (their state in a temporary folder), points the app at them
# and prints the demo account. With API_BASE_URL set it uses that panel, and
# the real sing-box and networksetup where they are installed (a stand-in
# only for a program that is missing). Everything it started stops when the
# app quits.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PALVENOR_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
# The build shows its progress (the first one takes several minutes).
echo "Building Palvenor in $build ..."
"$root/scripts/build.sh" palvenor corvane corvane-watcher \
  singbox_standin networksetup_standin palvenor-fake-panel

workdir=$(mktemp -d "${TMPDIR:-/tmp}/palvenor-run.XXXXXX")
panel_pid=""
cleanup() {
  if [ -n "$panel_pid" ] && kill -0 "$panel_pid" 2>/dev/null; then
    kill "$panel_pid" 2>/dev/null || true
    wait "$panel_pid" 2>/dev/null || true
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

use_standin_core() {
  export CORVANE_SINGBOX="$build/stand-ins/sing-box"
}
use_standin_networksetup() {
  mkdir -p "$workdir/networksetup"
  export CORVANE_NETWORKSETUP="$build/stand-ins/networksetup"
  export NETWORKSETUP_STANDIN_STATE="$workdir/networksetup"
}

if [ -z "${API_BASE_URL:-}" ]; then
  "$build/tests/support/fake_panel/palvenor-fake-panel" --port 0 --quiet >"$workdir/panel.out" 2>&1 &
  panel_pid=$!
  base_url=""
  for _ in $(seq 1 100); do
    base_url=$(sed -n 's/^Fake panel on \(http[^ ]*\).*/\1/p' "$workdir/panel.out")
    [ -n "$base_url" ] && grep -q '^Sign in with ' "$workdir/panel.out" && break
    kill -0 "$panel_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$base_url" ]; then
    cat "$workdir/panel.out" >&2
    echo "The demo panel did not start." >&2
    exit 1
  fi
  use_standin_core
  use_standin_networksetup
  echo "Demo panel on $base_url, stand-in sing-box and networksetup (nothing on this machine is changed)."
  sed -n 's/^Sign in with /Demo account: /p' "$workdir/panel.out"
else
  base_url=$API_BASE_URL
  if [ -z "${CORVANE_SINGBOX:-}" ]; then
    found=""
    for candidate in /usr/local/bin/sing-box /opt/homebrew/bin/sing-box "$HOME/.local/bin/sing-box"; do
      [ -x "$candidate" ] && { found=$candidate; break; }
    done
    if [ -z "$found" ]; then
      echo "No sing-box found: using the stand-in core." >&2
      use_standin_core
    fi
  fi
  if [ -z "${CORVANE_NETWORKSETUP:-}" ] && [ ! -x /usr/sbin/networksetup ]; then
    echo "No /usr/sbin/networksetup: using the stand-in (system proxies are not changed)." >&2
    use_standin_networksetup
  fi
  echo "Panel: $base_url"
fi

# The app reads its panel from this environment file instead of the built-in one.
printf 'API_BASE_URL=%s\n' "$base_url" >"$workdir/env"
export PALVENOR_ENV_FILE="$workdir/env"

echo "Full log: ${XDG_STATE_HOME:-$HOME/.local/state}/palvenor/palvenor.log (PALVENOR_LOG=debug also prints it here)."
status=0
"$build/host/palvenor" "$@" || status=$?
exit "$status"
