#!/usr/bin/env bash
# Builds the panel-data fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ (the "fuzz" preset) and runs it
# for a bounded time, starting from the corpus kept in fuzz/corpus. Exits
# non-zero on a crash or a broken property; the input that caused it is left in
# build-fuzz/artifacts/.
#
#   scripts/fuzz.sh [seconds]        (default 30)
#
# With PALVENOR_FUZZ_MERGE=1 the inputs found by the run that add coverage are
# merged into fuzz/corpus, minimised by edge coverage (otherwise the kept corpus
# is not touched).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build=${PALVENOR_FUZZ_BUILD_DIR:-$root/build-fuzz}
cxx=${PALVENOR_FUZZ_CXX:-$(command -v clang++ || command -v clang++-14 || true)}
if [ -z "$cxx" ]; then
  echo "fuzz.sh: clang++ not found" >&2
  exit 2
fi
# The "fuzz" preset of CMakePresets.json. A folder configured before from
# fuzz/ directly is configured again from the top folder.
if [ -f "$build/CMakeCache.txt" ] && ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles" "$build/build.ninja"
fi
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" --preset fuzz -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
fi
# Build output goes to standard error, so a failed build shows in the log.
cmake --build "$build" >&2
fuzzer=$build/fuzz/palvenor-fuzz-models

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/artifacts" "$scratch/new"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
# New inputs go to the scratch folder (the first one named); fuzz/corpus is read.
"$fuzzer" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -print_final_stats=1 -dict="$root/fuzz/panel.dict" \
  -artifact_prefix="$build/artifacts/" \
  "$scratch/new" "$root/fuzz/corpus"

if [ "${PALVENOR_FUZZ_MERGE:-0}" = 1 ]; then
  mkdir -p "$scratch/merged"
  "$fuzzer" -merge=1 -use_counters=0 -max_len=65536 "$scratch/merged" "$root/fuzz/corpus" "$scratch/new" >/dev/null 2>&1
  rm -f "$root/fuzz/corpus"/*
  cp "$scratch/merged"/* "$root/fuzz/corpus/"
  echo "fuzz.sh: fuzz/corpus now holds $(ls "$root/fuzz/corpus" | wc -l) inputs"
fi
