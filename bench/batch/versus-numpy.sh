#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# viscofit-batch against a straightforward numpy script (numpy_fit.py: the same fit with lstsq,
# a report of the same shape) on the same generated data files, side by side in one run: files
# per second of each with fresh reports, their ratio, and viscofit-batch replacing its reports.
# Needs Debian's python3-numpy, for this benchmark only.
# Usage: bench/batch/versus-numpy.sh [path of viscofit-batch] [number of files]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
binary=$(realpath "${1:-build/default/batch/viscofit-batch}")
count=${2:-10000}
if ! /usr/bin/python3 -c 'import numpy' 2>/dev/null; then
  echo "versus-numpy: needs Debian's python3-numpy (apt-get install python3-numpy)" >&2
  exit 1
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$here/make-data-files.sh" "$folder" "$count"
cd "$folder"
find . -name '*.tsv' -print0 | sort -z > list

# Seconds that a command takes, to the millisecond.
seconds() {
  local start=$EPOCHREALTIME
  "$@"
  local end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}

# The machine's numerical library settings are for other programs; numpy runs with its defaults.
numpy_time=$(seconds env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE xargs -0 /usr/bin/python3 "$here/numpy_fit.py" < list)
fresh_time=$(seconds "$binary" -0 --files-from list)
replacing_time=$(seconds "$binary" -0 --files-from list)

awk -v n="$count" -v np="$numpy_time" -v fresh="$fresh_time" -v again="$replacing_time" 'BEGIN {
  printf "%-44s %8s s %10.0f files/s\n", "numpy script, fresh reports", np, n / np
  printf "%-44s %8s s %10.0f files/s\n", "viscofit-batch, fresh reports", fresh, n / fresh
  printf "%-44s %8s s %10.0f files/s\n", "viscofit-batch, replacing its reports", again, n / again
  printf "ratio viscofit-batch / numpy (fresh reports): %.2f (goal >= 6)\n", np / fresh
}'
