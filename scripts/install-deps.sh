#!/usr/bin/env bash
# Installs every Debian package Palvenor needs to build, run and test.
# Idempotent: when everything is already there it prints nothing and exits 0.
set -euo pipefail

PACKAGES=(
  # toolchain
  cmake ninja-build g++ pkg-config
  # Qt 6.4 and the libraries on top of it
  qt6-base-dev qt6-base-dev-tools
  qt6-declarative-dev qt6-declarative-dev-tools
  qt6-httpserver-dev qt6-websockets-dev
  qcoro-qt6-dev qtkeychain-qt6-dev
  nlohmann-json3-dev
  # screens: the QML modules they import, the icon font bundled at build
  # time, colour emoji for flags and Chinese glyphs through fontconfig
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtquick-shapes
  qml6-module-qttest
  # the shader effects' shaders, compiled at build time
  qt6-shader-baker qt6-shadertools-dev
  fonts-material-design-icons-iconfont fonts-noto-color-emoji fonts-wqy-microhei
  # the OpenGL runs of the screen tests: a virtual X server and Mesa's
  # software OpenGL
  xvfb xauth libgl1 libegl1 libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  # the fuzz run: clang with libFuzzer and the sanitizers
  clang libclang-rt-14-dev
  # the style check of the C++ sources
  clang-format
  # credential store used for real by the tests
  dbus gnome-keyring
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
