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

# Elapsed and CPU (user + system) seconds of a command, children included.
measure() {
  /usr/bin/time -f '%e %U %S' -o "$folder/time" "$@"
  awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$folder/time"
}

# The machine's numerical library settings are for other programs; numpy runs with its defaults.
read -r numpy_time numpy_cpu < <(measure env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE \
  xargs -0 /usr/bin/python3 "$here/numpy_fit.py" < list)
read -r fresh_time fresh_cpu < <(measure "$binary" -0 --files-from list)
read -r replacing_time replacing_cpu < <(measure "$binary" -0 --files-from list)

awk -v n="$count" -v np="$numpy_time" -v npc="$numpy_cpu" -v fresh="$fresh_time" -v freshc="$fresh_cpu" \
  -v again="$replacing_time" -v againc="$replacing_cpu" 'BEGIN {
  printf "%-40s %8s s %8.0f files/s   CPU %6.1f us/file\n", "numpy script, fresh reports", np, n / np, npc / n * 1e6
  printf "%-40s %8s s %8.0f files/s   CPU %6.1f us/file\n", "viscofit-batch, fresh reports", fresh, n / fresh, freshc / n * 1e6
  printf "%-40s %8s s %8.0f files/s   CPU %6.1f us/file\n", "viscofit-batch, replacing its reports", again, n / again, againc / n * 1e6
  printf "ratio viscofit-batch / numpy, files/s (fresh reports): %.2f (goal >= 6)\n", np / fresh
  printf "ratio of CPU per file, numpy / viscofit-batch: %.2f\n", npc / freshc
}'
