#!/usr/bin/env bash
# Builds everything, starts the demo panel and measures the real app: the time
# from process start to the first frame of the splash screen, and the
# resident memory after signing in to the demo panel with its data loaded.
# Runs offscreen unless PALVENOR_MEASURE_ON_SCREEN=1; the sign-in token goes
# to a private credential store of this run. Aim: first frame within 0.5 s,
# under 100 MB resident.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PALVENOR_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" >/dev/null
runs=${PALVENOR_MEASURE_RUNS:-3}

workdir=$(mktemp -d "${TMPDIR:-/tmp}/palvenor-measure.XXXXXX")
panel_pid=""
cleanup() {
  if [ -n "$panel_pid" ] && kill -0 "$panel_pid" 2>/dev/null; then
    kill "$panel_pid" 2>/dev/null || true
    wait "$panel_pid" 2>/dev/null || true
  fi
  rm -rf "$workdir"
}
trap cleanup EXIT

"$build/tests/support/fake_panel/palvenor-fake-panel" --port 0 --quiet >"$workdir/panel.out" 2>&1 &
panel_pid=$!
base_url=""
for _ in $(seq 1 100); do
  base_url=$(sed -n 's/^Fake panel on \(http[^ ]*\).*/\1/p' "$workdir/panel.out")
  [ -n "$base_url" ] && break
  sleep 0.05
done
[ -n "$base_url" ] || { cat "$workdir/panel.out" >&2; echo "The demo panel did not start." >&2; exit 1; }
printf 'API_BASE_URL=%s\n' "$base_url" >"$workdir/env"

mkdir -p "$workdir/networksetup"
export CORVANE_SINGBOX="$build/stand-ins/sing-box"
export CORVANE_NETWORKSETUP="$build/stand-ins/networksetup"
export NETWORKSETUP_STANDIN_STATE="$workdir/networksetup"
[ "${PALVENOR_MEASURE_ON_SCREEN:-0}" = 1 ] || export QT_QPA_PLATFORM=offscreen

# A private session bus with an unlocked keyring for the sign-in token.
dbus-run-session -- bash -c '
  eval "$(printf palvenor-measure | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)" || true
  for i in $(seq 1 "$2"); do "$1" "$3" 2>/dev/null; done' \
  measure "$build/bench/startup/palvenor-measure" "$runs" "$workdir/env" >"$workdir/figures"

frames=$(awk '/^first_frame_ms/ {print $2}' "$workdir/figures" | sort -n)
rss=$(awk '/^rss_after_sign_in_mb/ {print $2}' "$workdir/figures" | sort -n)
[ -n "$frames" ] && [ -n "$rss" ] || { cat "$workdir/figures" >&2; echo "Nothing was measured." >&2; exit 1; }
median() { awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "Start-up, process start to the first frame of the splash: $(echo "$frames" | median) ms (median of $(echo "$frames" | wc -l) runs; aim 500 ms)"
echo "Resident memory after sign-in with the demo data: $(echo "$rss" | median) MB (median; aim 100 MB)"
