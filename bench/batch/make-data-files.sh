#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes COUNT data files as measurements come: 8 to 40 rows at 3 to 5 temperatures, shear
# rates spread over four decades, viscosities near a typical model scattered by a few per cent.
# The same files every time (a fixed seed). Usage: make-data-files.sh FOLDER COUNT
set -euo pipefail
folder=$1
count=$2
mkdir -p "$folder"
awk -v folder="$folder" -v count="$count" 'BEGIN {
  srand(12)
  for (file = 1; file <= count; ++file) {
    name = sprintf("%s/run%05d.tsv", folder, file)
    temperatures = 3 + int(rand() * 3)
    rows = 8 + int(rand() * 33)
    if (rows < 2 * temperatures + 2) rows = 2 * temperatures + 2
    print "viscosity\tshear rate\ttemperature" > name
    for (row = 0; row < rows; ++row) {
      t = 250 + 10 * (row % temperatures) + int(rand() * 3)
      rate = 10 ^ (1 + 4 * rand())
      g = log(rate)
      eta = exp(-9.36 - 0.171 * g - 0.0606 * g * g + 0.110 * t - 0.000278 * t * t + 0.00256 * t * g)
      printf "%.5g\t%.5g\t%g\n", eta * (1 + 0.03 * (rand() - 0.5)), rate, t > name
    }
    close(name)
  }
}'
