#!/usr/bin/env bash
# Installs what is missing, builds everything and runs Palvenor.
# For now this prints the sing-box configuration that the app would write for
# a sample node (tools/samples/), through the palvenor-config tool.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PALVENOR_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" >/dev/null
sample=${1:-$root/tools/samples/vless-ws-tls.json}
exec "$build/tools/palvenor-config" --mode rule "$sample"
