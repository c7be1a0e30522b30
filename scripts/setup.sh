#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Velarune needs to build, run and test, when they are missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libqscintilla2-qt6-dev
          qt6-translations-l10n xvfb xauth xdotool imagemagick fonts-dejavu-core at-spi2-core
          locales openbox dpkg-dev file desktop-file-utils python3-pyatspi x11-utils dbus-bin
          dbus-daemon
          libqscintilla2-qt6-l10n lintian appstream libhunspell-dev hunspell-pt-br hunspell-en-us
          libsqlite3-dev clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
