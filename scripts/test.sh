#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs the whole test suite: the optimised gcc build,
# the sanitizer build (-O0, address and undefined behaviour), the engine and report under
# clang, and 30 seconds of each fuzz target. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-debian.sh

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
jobs=$(nproc)

run_preset() {
  local preset=$1
  shift
  echo "== $preset build"
  cmake --preset "$preset" "$@" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
}

run_preset default -DVISCOFIT_BUILD_UI=ON
run_preset sanitize -DVISCOFIT_BUILD_UI=ON
run_preset clang -DVISCOFIT_BUILD_UI=OFF
scripts/check-package.sh

echo "== fuzzing"
scripts/fuzz.sh 30
