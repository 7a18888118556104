#!/usr/bin/env bash
# Configures (once) and builds Palvenor into build/ (or $PALVENOR_BUILD_DIR).
#
#   scripts/build.sh               everything: the app, tools, benchmarks, tests
#   scripts/build.sh <target>...   only the named targets and what they need
#
# The configuration is the "default" preset of CMakePresets.json (Ninja,
# RelWithDebInfo). CMAKE_BUILD_PARALLEL_LEVEL sets the number of jobs (default:
# one per processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PALVENOR_BUILD_DIR:-$root/build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" --preset default >/dev/null
fi
# PALVENOR_WARNINGS_AS_ERRORS=ON (what scripts/test.sh sets) makes every
# compiler warning an error from here on; the folder keeps the setting.
if [ "${PALVENOR_WARNINGS_AS_ERRORS:-}" = ON ] &&
  ! grep -qx 'CMAKE_COMPILE_WARNING_AS_ERROR:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -DCMAKE_COMPILE_WARNING_AS_ERROR:BOOL=ON >/dev/null
fi
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}"
