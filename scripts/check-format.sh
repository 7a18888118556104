#!/usr/bin/env bash
# Checks that the C++ sources follow .clang-format. Prints each file that
# does not, with the number of lines clang-format would change, and exits
# non-zero when there is one.
#
#   scripts/check-format.sh          check every tracked .cpp/.h file
#   scripts/check-format.sh FILE...  check only these files
#   scripts/check-format.sh --fix    reformat every tracked file in place
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
  echo "check-format: $clang_format not found (Debian package clang-format)" >&2
  exit 2
fi

fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi
if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
fi

if [ "$fix" = 1 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -r -n 20 "$clang_format" -i --style=file
  exit 0
fi

# One clang-format run over every file; each place that differs is reported
# as "<file>:<line>:<col>: error: code should be clang-formatted"; the
# summary gives each file with the number of lines that differ.
report=$(printf '%s\0' "${files[@]}" |
  xargs -0 -r "$clang_format" --style=file --dry-run --Werror 2>&1 |
  sed -n 's/^\([^:]*\):\([0-9]*\):[0-9]*: error: code should be clang-formatted.*/\1 \2/p' |
  sort -u | awk '{ n[$1]++ } END { for (f in n) print f ": " n[f] " lines" }' | sort || true)
if [ -n "$report" ]; then
  echo "$report"
  bad=$(wc -l <<<"$report")
  total=$(awk '{ sum += $2 } END { print sum }' <<<"$report")
  echo "check-format: $bad of ${#files[@]} files differ from .clang-format ($total lines);" \
       "scripts/check-format.sh --fix reformats them" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
