#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every benchmark, each measured against its baseline in the same run, with the ratio the goal
# names: the fit against its floor, reports written in blocks and whole, viscofit-batch against
# a numpy script, and the window's start-up against plain Qt windows of as many controls.
# Usage: bench/run.sh [build folder]   (default build/default; builds what it runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
targets=(core_bench report_files_bench viscofit-batch)
if [[ -f $build/CMakeCache.txt ]] && grep -q '^VISCOFIT_BUILD_UI:BOOL=ON' "$build/CMakeCache.txt"; then
  targets+=(ui_bench)
fi
cmake --build "$build" --target "${targets[@]}"

echo "== the fit: WholeFit/40 against the same work unchecked and against its floor (goal <= 2)"
"$build/bench/core_bench" --benchmark_filter='^(WholeFit/40|FitCheckingEveryStore/40|UncheckedFit/40|FitFloor)$' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /_median"$/ { name = $1; gsub(/"|_median/, "", name); cpu[name] = $4; printf "%-16s %10.0f ns\n", name, $4 }
    END { printf "WholeFit/40 / FitFloor      %.2f\nWholeFit/40 / UncheckedFit  %.2f\nFitCheckingEveryStore/40 / FitFloor  %.2f\n",
          cpu["WholeFit/40"] / cpu["FitFloor"], cpu["WholeFit/40"] / cpu["UncheckedFit/40"],
          cpu["FitCheckingEveryStore/40"] / cpu["FitFloor"] }'

echo "== reports on disk"
"$build/bench/report_files_bench"

echo "== viscofit-batch against numpy, 10,000 data files (goal >= 6)"
bench/batch/versus-numpy.sh "$build/batch/viscofit-batch" 10000

if [[ -x $build/bench/ui_bench ]]; then
  echo "== window start-up against plain Qt windows with as many controls (goal <= 1.1)"
  QT_QPA_PLATFORM=offscreen "$build/bench/ui_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /_median"$/ { name = $1; gsub(/"|_median/, "", name); cpu[name] = $4
        printf "%-36s %8.2f ms CPU %8.2f ms elapsed\n", name, $4, $3 }
      END { printf "start-up / plain windows (CPU)  %.2f\n",
            cpu["BM_CreateWindowsAndShowMain"] / cpu["BM_PlainWindowsWithTheSameControls"] }'
fi
