#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package viscofit_<version>_amd64.deb and puts it into the folder given
# (default: the caller's folder). The package comes from an optimised build of its own in
# build/package, compiled with Debian's hardening flags, without tests and benchmarks.
set -euo pipefail
"$(dirname "$0")/setup-debian.sh"
# shellcheck source=scripts/as-clone-owner.sh
source "$(dirname "$0")/as-clone-owner.sh" "$@"
output=$(realpath "${1:-.}")
cd "$(dirname "$0")/.."

build=build/package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DCMAKE_INSTALL_PREFIX=/usr \
  "-DCMAKE_CXX_FLAGS=$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" \
  -DVISCOFIT_BUILD_UI=ON -DVISCOFIT_BUILD_TESTS=OFF -DVISCOFIT_BUILD_BENCHMARKS=OFF \
  -DVISCOFIT_SANITIZE=OFF -DVISCOFIT_BUILD_FUZZERS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

rm -rf "$build/cpack"
cpack --config "$build/CPackConfig.cmake" -B "$build/cpack" >/dev/null
packages=("$build"/cpack/viscofit_*_amd64.deb)
mkdir -p "$output"
cp "${packages[0]}" "$output/"
echo "$output/$(basename "${packages[0]}")"
