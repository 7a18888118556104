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

bad=0
total=0
for file in "${files[@]}"; do
  changed=$("$clang_format" --style=file "$file" | diff "$file" - | grep -c '^<' || true)
  if [ "$changed" -gt 0 ]; then
    echo "$file: $changed lines"
    bad=$((bad + 1))
    total=$((total + changed))
  fi
done
if [ "$bad" -gt 0 ]; then
  echo "check-format: $bad of ${#files[@]} files differ from .clang-format ($total lines);" \
       "scripts/check-format.sh --fix reformats them" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files follow .clang-format"
