#!/usr/bin/env bash
# Builds everything and measures the real app beside a bare Qt Quick window
# (build/bench/startup/palvenor-bench-startup): the time from process start to
# the first frame (the app's splash), and the resident memory (the app signed
# in to the demo panel with its data loaded, the bare window settled), as
# medians over alternating rounds in fresh processes, offscreen and on OpenGL
# under Xvfb, with the ratios app / bare; and the app's wakeups per second,
# processor use and frames per second while connected through the stand-ins
# and idle on the home screen. PALVENOR_MEASURE_RUNS sets the rounds (7). The sign-in token goes to a private credential store of this
# run. Aim: at most 1.3x the bare window's start-up and 1.6x its memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PALVENOR_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" >/dev/null
runs=${PALVENOR_MEASURE_RUNS:-7}

workdir=$(mktemp -d "${TMPDIR:-/tmp}/palvenor-measure.XXXXXX")
trap 'rm -rf "$workdir"' EXIT
mkdir -p "$workdir/networksetup"
export CORVANE_SINGBOX="$build/stand-ins/sing-box"
export CORVANE_NETWORKSETUP="$build/stand-ins/networksetup"
export NETWORKSETUP_STANDIN_STATE="$workdir/networksetup"

# A private keyring of this run for the sign-in token, never the user's.
"$root/scripts/keyring-session.sh" "$build/bench/startup/palvenor-bench-startup" "$runs"
