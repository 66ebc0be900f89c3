#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's start-up in a folder of many files against the same in an empty folder, runs of
# the two alternating: medians of the time until the main window is exposed, until the file
# list holds every name, and of the peak memory, with the ratios and their goals.
# The big folder is made once and kept in the build folder, as making it takes a while.
# Usage: bench/ui/big-folder-startup.sh [path of folder_startup_bench] [files] [runs]
set -euo pipefail
binary=$(realpath "${1:-build/default/bench/folder_startup_bench}")
files=${2:-200000}
runs=${3:-5}
big=$(dirname "$binary")/folder-of-$files-files
if [[ ! -f $big.made ]]; then
  rm -rf "$big"
  mkdir -p "$big"
  (cd "$big" && seq -f 'measurement-%06g.dat' "$files" | xargs touch)
  touch "$big.made"
fi
empty=$(mktemp -d)
results=$(mktemp)
trap 'rm -rf "$empty" "$results"' EXIT

for ((run = 0; run < runs; ++run)); do
  (cd "$empty" && echo "empty $("$binary" "$EPOCHREALTIME" 0)") >> "$results"
  (cd "$big" && echo "big $("$binary" "$EPOCHREALTIME" "$files")") >> "$results"
done

median() { # kind column
  awk -v kind="$1" -v column="$2" '$1 == kind { print $column }' "$results" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
awk -v files="$files" -v e1="$(median empty 2)" -v e2="$(median empty 3)" -v em="$(median empty 4)" \
  -v b1="$(median big 2)" -v b2="$(median big 3)" -v bm="$(median big 4)" 'BEGIN {
  printf "%-26s %9s %9s %9s\n", "", "exposed", "listed", "peak"
  printf "%-26s %6.0f ms %6.0f ms %6.0f MB\n", "empty folder", e1, e2, em / 1024
  printf "%-26s %6.0f ms %6.0f ms %6.0f MB\n", sprintf("folder of %d files", files), b1, b2, bm / 1024
  printf "start-up to the exposed window, big / empty: %.2f (goal <= 1.5)\n", b1 / e1
  printf "start-up until every name is listed, big / empty: %.2f\n", b2 / e2
  printf "peak memory, big / empty: %.2f (goal <= 1.5)\n", bm / em
}'
