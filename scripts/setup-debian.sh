#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages the build, the tests, the program and its Debian package need.
# Quick when everything is present: apt is only asked when a package is missing.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build
  googletest libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6gui6 qt6-qpa-plugins
  fonts-ipafont-gothic xvfb xdotool x11-apps locales
  dpkg-dev file lintian desktop-file-utils appstream man-db
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} > 0)); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "missing packages: ${missing[*]} (run this script as root to install them)" >&2
    exit 1
  fi
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

# The decimal-separator tests read a comma locale and one with a multi-byte separator.
for locale in de_DE ps_AF; do
  if ! locale -a 2>/dev/null | grep -qi "^${locale}\.utf-\?8$"; then
    if [[ $(id -u) -eq 0 ]]; then
      localedef -i "$locale" -f UTF-8 "$locale.UTF-8" || echo "could not generate $locale.UTF-8" >&2
    fi
  fi
done
