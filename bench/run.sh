#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every benchmark, each measured against its baseline in the same run, with the ratio the goal
# names: numpy's lstsq alone against the fit, which checks the fault flags once, and the fit that
# checks every store, reports written in blocks and whole, the Cross-WLF fit against the
# second-order one and a fit of many rows against one of 40 (per row), viscofit-batch against a
# numpy script and against the system calls of its reports alone, the window's start-up against
# plain Qt windows of as many controls, and in a folder of 200,000 files against an empty folder.
# Usage: bench/run.sh [build folder]   (default build/default; builds what it runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
targets=(core_bench report_files_bench syscall_floor batch_bench viscofit-batch)
if [[ -f $build/CMakeCache.txt ]] && grep -q '^VISCOFIT_BUILD_UI:BOOL=ON' "$build/CMakeCache.txt"; then
  targets+=(ui_bench folder_startup_bench)
fi
cmake --build "$build" --target "${targets[@]}"

echo "== numpy's lstsq alone against the whole fit, 40 rows, CPU per fit (goal >= 2.5)"
fits=$("$build/bench/core_bench" --benchmark_filter='^(WholeFit/40|FitCheckingEveryStore/40)$' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /_median"$/ { name = $1; gsub(/"|_median/, "", name); printf "%s %s\n", name, $4 }')
# One thread: a 40-row problem gains nothing from more, and waiting threads would count as CPU.
lstsq=$(env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE OPENBLAS_NUM_THREADS=1 \
  /usr/bin/python3 bench/core/numpy_lstsq.py tests/data/default-data.tsv)
awk -v lstsq="$lstsq" '{ cpu[$1] = $2 } END {
  printf "WholeFit/40               %10.0f ns\nFitCheckingEveryStore/40  %10.0f ns\nnumpy lstsq               %10.0f ns\n",
    cpu["WholeFit/40"], cpu["FitCheckingEveryStore/40"], lstsq
  printf "FitCheckingEveryStore/40 / WholeFit/40  %.2f\n", cpu["FitCheckingEveryStore/40"] / cpu["WholeFit/40"]
  printf "lstsq / WholeFit/40  %.2f (goal >= 2.5)\n", lstsq / cpu["WholeFit/40"] }' <<< "$fits"

echo "== reports on disk"
"$build/bench/report_files_bench"

echo "== one fit of each model on the same 40 rows, and the second-order fit of many rows, per row"
"$build/bench/batch_bench" --benchmark_filter='^(SecondOrderFit|CrossWlfFit|SecondOrderFitOfManyRows/.*)$' \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '$1 ~ /_median"$/ { name = $1; gsub(/"|_median/, "", name); cpu[name] = $4; printf "%-32s %12.0f ns\n", name, $4 }
    END { printf "CrossWlfFit / SecondOrderFit (40 rows)            %.1f\n", cpu["CrossWlfFit"] / cpu["SecondOrderFit"]
          for (rows = 10000; rows <= 100000; rows *= 10)
            printf "per row, %6d rows / 40 rows                     %.2f\n", rows,
              (cpu["SecondOrderFitOfManyRows/" rows] / rows) / (cpu["SecondOrderFitOfManyRows/40"] / 40) }'

echo "== viscofit-batch against numpy, 10,000 data files (goal >= 6)"
bench/batch/versus-numpy.sh "$build/batch/viscofit-batch" 10000

echo "== viscofit-batch -j 1 against the system calls of its reports alone, 10,000 data files (goal <= 2)"
bench/batch/versus-syscall-floor.sh "$build/batch/viscofit-batch" "$build/bench/syscall_floor" 10000

if [[ -x $build/bench/ui_bench ]]; then
  echo "== window start-up against plain Qt windows with as many controls (goal <= 1.1)"
  QT_QPA_PLATFORM=offscreen "$build/bench/ui_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /_median"$/ { name = $1; gsub(/"|_median/, "", name); cpu[name] = $4
        printf "%-36s %8.2f ms CPU %8.2f ms elapsed\n", name, $4, $3 }
      END { printf "start-up / plain windows (CPU)  %.2f\n",
            cpu["BM_CreateWindowsAndShowMain"] / cpu["BM_PlainWindowsWithTheSameControls"] }'
fi

if [[ -x $build/bench/folder_startup_bench ]]; then
  echo "== window start-up in a folder of 200,000 files against an empty folder (goals <= 1.5)"
  bench/ui/big-folder-startup.sh "$build/bench/folder_startup_bench" 200000
fi
