#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Extra arguments go to ctest (for example: -L unit, -R generator).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PALVENOR_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
# A warning fails the build here, tests included.
PALVENOR_WARNINGS_AS_ERRORS=ON "$root/scripts/build.sh"
# A bounded fuzz run over the panel-data decoders and error mappers: 30 s for
# the plain command (what CI runs); none when ctest arguments pick tests.
# PALVENOR_FUZZ_SECONDS sets its length either way (0 skips it).
if [ $# -gt 0 ]; then
  fuzz_seconds=${PALVENOR_FUZZ_SECONDS:-0}
else
  fuzz_seconds=${PALVENOR_FUZZ_SECONDS:-30}
fi
if [ "$fuzz_seconds" -gt 0 ]; then
  "$root/scripts/fuzz.sh" "$fuzz_seconds" 2>"$build/fuzz.log" || {
    tail -n 60 "$build/fuzz.log" >&2
    echo "fuzz run failed; the input is in build-fuzz/artifacts/" >&2
    exit 1
  }
  echo "fuzz run: $fuzz_seconds s, no failure ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz.log" || true))"
fi
cd "$build"
# The credential-store tests (and the end-to-end ones) talk to a real secret
# service: the run gets a private one.
exec "$root/scripts/keyring-session.sh" --prepare tests/support/keyring/palvenor-keyring-prepare \
  ctest --output-on-failure -j"$(nproc)" "$@"
