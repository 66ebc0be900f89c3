#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need.
# Quick when everything is present: apt is only asked when a package is missing.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build
  googletest libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools libqt6gui6 qt6-qpa-plugins
  fonts-ipafont-gothic xvfb xdotool x11-apps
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
