#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# viscofit-batch -j 1 against the system calls alone (SyscallFloor.c: open and read each data
# file, create a temporary report beside it, write, close, rename) on the same generated data
# files, runs of the two alternating, each writing fresh reports: medians of the CPU (user +
# system) per file and their ratio with its goal. Every run is held to one processor, the same
# for both, and starts once the last run's writes are on disk: on a shared virtual machine the
# two processors may differ by a third in the cost of a system call, and a run that meets the
# writeback of the one before pays for it.
# Usage: bench/batch/versus-syscall-floor.sh [viscofit-batch] [syscall_floor] [files] [runs]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
binary=$(realpath "${1:-build/default/batch/viscofit-batch}")
floor=$(realpath "${2:-build/default/bench/syscall_floor}")
count=${3:-10000}
runs=${4:-5}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
"$here/make-data-files.sh" "$folder" "$count"
cd "$folder"
find . -name '*.tsv' -print0 | sort -z > list

# The first processor this script may run on.
processor=$(taskset -cp $$ | sed 's/.*: *//; s/[-,].*//')

# CPU seconds (user + system) of a command that writes fresh reports, to the microsecond that
# the shell's `times` gives for its children: /usr/bin/time counts hundredths of a second.
cpu() {
  find . -name '*.txt' -delete
  sync
  (
    taskset -c "$processor" "$@" > /dev/null
    times
  ) | awk 'END { gsub(/[ms]/, " "); printf "%.6f\n", $1 * 60 + $2 + $3 * 60 + $4 }'
}

: > results
for ((run = 0; run < runs; ++run)); do
  echo "batch $(cpu "$binary" -j 1 -0 --files-from list)" >> results
  echo "floor $(cpu "$floor" list)" >> results
done

median() {
  awk -v kind="$1" '$1 == kind { print $2 }' results | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
awk -v n="$count" -v batch="$(median batch)" -v floor="$(median floor)" 'BEGIN {
  printf "%-40s CPU %6.1f us/file\n", "viscofit-batch -j 1, fresh reports", batch / n * 1e6
  printf "%-40s CPU %6.1f us/file\n", "system calls alone (syscall_floor)", floor / n * 1e6
  printf "viscofit-batch -j 1 / system calls, CPU: %.2f (goal <= 2)\n", batch / floor
}'
