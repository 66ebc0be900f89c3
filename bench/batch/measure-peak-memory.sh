#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fits 1,000 generated data files of 40 rows with one viscofit-batch call under
# /usr/bin/time -v, twice (new reports, then replacing them), and prints the elapsed time
# and the peak resident memory of each run.
# Usage: bench/batch/measure-peak-memory.sh [path of viscofit-batch]
set -euo pipefail
binary=$(realpath "${1:-build/default/batch/viscofit-batch}")
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

awk -v folder="$folder" 'BEGIN {
  split("10 30 100 300 1000 3000 10000 30000", rates, " ")
  for (file = 1; file <= 1000; ++file) {
    name = sprintf("%s/data%04d.tsv", folder, file)
    print "viscosity\tshear rate\ttemperature" > name
    row = 0
    for (t = 260; t <= 300; t += 10) {
      for (r = 1; r <= 8; ++r) {
        g = log(rates[r])
        eta = exp(-9.36 - 0.171 * g - 0.0606 * g * g + 0.110 * t - 0.000278 * t * t + 0.00256 * t * g)
        printf "%.5g\t%g\t%g\n", eta * (1 + 0.03 * sin(file * 41 + ++row)), rates[r], t > name
      }
    }
    close(name)
  }
}'

for run in "new reports" "replacing them"; do
  echo "== $run"
  /usr/bin/time -v "$binary" "$folder"/data*.tsv 2> "$folder/time.log" || { cat "$folder/time.log"; exit 1; }
  grep -E 'Elapsed|Maximum resident' "$folder/time.log"
done
