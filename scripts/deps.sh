#!/usr/bin/env bash
# Installs the Debian 12 packages Tessaly needs to build, run and test.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config ccache
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-multimedia-dev qt6-svg-dev qt6-networkauth-dev qtkeychain-qt6-dev
  libqt6sql6-sqlite libsqlite3-dev nlohmann-json3-dev libsimdjson-dev libopencc-dev opencc libpoppler-cpp-dev
  libquazip1-qt6-dev libuchardet-dev libxml2-dev libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev
  qt6-translations-l10n libhunspell-dev hunspell-en-us hunspell-en-gb fonts-noto-cjk fonts-noto-color-emoji xvfb xauth gnome-keyring dbus-x11
  clang-14 libclang-rt-14-dev
  libpqxx-dev libcurl4-openssl-dev libmicrohttpd-dev postgresql
  libdtl-dev zlib1g-dev
  epubcheck
  desktop-file-utils appstream dpkg-dev systemd
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi
