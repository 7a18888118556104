#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (the
# "asan-ubsan" preset, into build-asan-ubsan/) and runs every test there,
# inside the same private session bus and keyring as scripts/test.sh.
#
#   scripts/sanitize.sh [ctest arguments, e.g. -L unit]
#
# A sanitizer report fails the test that printed it (the run stops at the
# first report). Leak reports are off: Qt and the QML engine keep memory
# until the process ends, which would drown the project's own faults.
# CMAKE_BUILD_PARALLEL_LEVEL sets the number of build jobs (default: one per
# processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-asan-ubsan
"$root/scripts/install-deps.sh"
cd "$root"
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset asan-ubsan >/dev/null
fi
cmake --build --preset asan-ubsan --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

# The test preset sets ASAN_OPTIONS and UBSAN_OPTIONS for the tests (see
# CMakePresets.json); the keyring helper run before them gets no leak reports
# either.
ASAN_OPTIONS=detect_leaks=0 exec "$root/scripts/keyring-session.sh" \
  --prepare build-asan-ubsan/tests/support/keyring/palvenor-keyring-prepare \
  ctest --preset asan-ubsan -j"$(nproc)" "$@"
