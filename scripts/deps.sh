#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing:
# the toolchain, the libraries, the X11 backend's xcb and xkbcommon files, and
# for its tests a virtual X server (Xvfb), a small window manager (openbox), a
# compositing manager (xcompmgr) and a system tray (trayer). Packages given as
# arguments are added (the API reference script passes doxygen, which nothing
# else needs).
set -euo pipefail
pkgs=(build-essential cmake ninja-build ccache pkg-config clang
      zlib1g-dev libpng-dev libfreetype-dev libfontconfig-dev fontconfig
      fonts-dejavu-core fonts-liberation
      libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev libpixman-1-dev
      libxcb1-dev libxcb-shape0-dev libxcb-shm0-dev libxcb-randr0-dev libxcb-xkb-dev
      libxkbcommon-dev libxkbcommon-x11-dev libxcb-xtest0-dev
      xvfb openbox xcompmgr trayer
      "$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
