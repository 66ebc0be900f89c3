#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole test suite. Installs what is missing, then runs these steps and stops at the first
# that fails: the formatting check; the CMake workflows test-default (gcc, optimised, with the
# window program), test-sanitize (-O0, address and undefined-behaviour sanitizers, with the
# window program) and test-clang (without the window program), each of which configures,
# builds with warnings as errors and runs its tests; windows-batch (viscofit-batch.exe
# cross-built with MinGW-w64 and run under Wine against test-default's viscofit-batch); the
# Debian package's checks; 30 seconds of each fuzz target; and the check that a fuzzer's
# report names file and line. Ends with a summary that names every test that was skipped.
set -euo pipefail
"$(dirname "$0")/setup-debian.sh"
# shellcheck source=scripts/as-clone-owner.sh
source "$(dirname "$0")/as-clone-owner.sh" "$@"
cd "$(dirname "$0")/.."

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

times=()
step() {
  local name=$1 started=$SECONDS
  shift
  echo "== $name"
  "$@"
  times+=("$(printf '%-14s %5d s' "$name" $((SECONDS - started)))")
}

step formatting scripts/check-format.sh
step test-default cmake --workflow --preset test-default
step windows-batch cmake --workflow --preset windows-batch
step test-sanitize cmake --workflow --preset test-sanitize
step test-clang cmake --workflow --preset test-clang
step package scripts/check-package.sh
step fuzzing scripts/fuzz.sh 30
step fuzz-report tests/fuzz/symbolised-report.sh

# The tests that did not run, as ctest wrote them in each build's results.
skipped=()
for build in default windows-batch sanitize clang; do
  while read -r test; do
    skipped+=("$build: $test")
  done < <(sed -n 's/.*<testcase name="\([^"]*\)".*status="notrun".*/\1/p' "build/$build/Testing/results.xml")
done

echo "== summary: every step passed"
printf '   %s\n' "${times[@]}"
if ((${#skipped[@]} == 0)); then
  echo "   no test was skipped"
else
  echo "   ${#skipped[@]} tests were skipped:"
  printf '     %s\n' "${skipped[@]}"
fi
