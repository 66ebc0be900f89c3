#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file kept in the repository is not what its generator makes now.
#
# Usage: check-regenerated.sh COMMITTED GENERATOR [ARGUMENT...]
# runs GENERATOR ARGUMENT... OUTPUT, OUTPUT a fresh file, and compares OUTPUT with COMMITTED
# byte for byte. Exit status: 0 the same, 1 not the same or the generator failed, 77 (skipped)
# when the generator exits with 77 because something it needs is missing.
set -euo pipefail
committed=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
"$@" "$work/output" || status=$?
if ((status == 77)); then
  exit 77
elif ((status != 0)); then
  echo "check-regenerated: $1 failed with exit status $status" >&2
  exit 1
fi
if ! cmp -s "$work/output" "$committed"; then
  diff -u "$committed" "$work/output" >&2 || true
  echo "check-regenerated: $committed is not what its generator makes now; to make it again, run" >&2
  echo "    $* $committed" >&2
  exit 1
fi
