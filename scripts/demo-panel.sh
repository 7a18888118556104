#!/usr/bin/env bash
# Installs what is missing, builds, and runs the stand-in subscription panel
# with demo data on 127.0.0.1 (port 8780 unless --port is given).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PALVENOR_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "$build/tests/support/fake_panel/palvenor-fake-panel" "$@"
