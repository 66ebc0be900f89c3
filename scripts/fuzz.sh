#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers) and
# runs each for SECONDS seconds (default 30), seeded from fuzz/corpus/<target>. New inputs
# go to build/fuzz/corpus/<target>, which later runs reuse; the corpus in the repository is
# only read. A failing input is kept as build/fuzz/artifacts/<target>-crash-*.
# Exits non-zero when any target finds a failure.
#
#   scripts/fuzz.sh                      30 s per target
#   scripts/fuzz.sh 3600                 an hour per target
#   scripts/fuzz.sh 60 parse_fuzzer      only the targets named
set -euo pipefail
"$(dirname "$0")/setup-debian.sh"
# shellcheck source=scripts/as-clone-owner.sh
source "$(dirname "$0")/as-clone-owner.sh" "$@"
cd "$(dirname "$0")/.."

seconds=${1:-30}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds == 0)); then
  echo "usage: scripts/fuzz.sh [SECONDS [TARGET...]]" >&2
  exit 2
fi
shift $(($# > 0 ? 1 : 0))
targets=("$@")
((${#targets[@]} > 0)) || targets=(parse_fuzzer format_fuzzer calculation_fuzzer data_file_fuzzer input_list_fuzzer option_fuzzer
  svg_fuzzer)

cmake --workflow --preset fuzz

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
mkdir -p build/fuzz/artifacts
failed=()
for target in "${targets[@]}"; do
  scratch=build/fuzz/corpus/$target
  mkdir -p "$scratch"
  seeds=()
  [[ -d fuzz/corpus/$target ]] && seeds=("fuzz/corpus/$target")
  echo "== $target, $seconds s"
  # The first folder receives the new inputs; an input that takes 10 s counts as a hang.
  if ! "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$target-" "$scratch" "${seeds[@]}"; then
    failed+=("$target")
  fi
done

if ((${#failed[@]} > 0)); then
  echo "fuzzing found failures in: ${failed[*]} (inputs in build/fuzz/artifacts)" >&2
  exit 1
fi
