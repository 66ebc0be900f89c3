#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window under a comma locale, under a window manager, as a user there works with it: OK on
# the untouched window writes the default report with commas; eighteen rows of viscosity and
# shear rate copied from a spreadsheet, column names and all, are pasted with Ctrl+V and fitted;
# one Ctrl+Z brings the start-up data back, which gives the default report again.
#
# Usage: comma-locale-e2e.sh VISCOFIT VISCOFIT_BATCH
# Exit status: 0 passed, 1 failed, 77 skipped (a tool or the de_DE.UTF-8 locale missing).
set -euo pipefail

program=$(realpath "$1")
batch=$(realpath "$2")
data=$(realpath "$(dirname "$0")/../data")
# shellcheck source=tests/e2e/x-session.sh
source "$(dirname "$0")/x-session.sh"
require_tools Xvfb xdotool openbox xclip
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "skipped: the locale de_DE.UTF-8 is not installed (scripts/setup-debian.sh generates it)"
  exit 77
fi

# OK by Enter in a cell; the finish dialog closes by Enter and the window manager gives the
# main window the keyboard again.
calculate() {
  keys Return
  wait_for_dialog Finish
  keys Return
  wait_until "finish dialog closed by Enter" window_hidden Finish
  wait_until "keyboard focus back on the main window" has_focus "$main"
}

start_x_server 1280x1024x24
start_window_manager
start_program LC_ALL=de_DE.UTF-8 "$program"
wait_until "main window shown" window_shown "Viscosity Data Regression"
main=$(visible_window "Viscosity Data Regression")
wait_until "keyboard focus on the main window" has_focus "$main"

calculate
cmp "$data/default-report-comma.txt" "$work/run/result.txt" || fail "the untouched window's report differs"

# A German spreadsheet's copy: column names, CR LF, commas; viscosities a tenth above the
# start-up data's.
awk -F '\t' 'BEGIN { OFS = "\t" }
  NR == 1 { printf "Viskosität\tScherrate\r\n"; next }
  { v = sprintf("%.4f", $1 * 1.1); s = $2; gsub(/\./, ",", v); gsub(/\./, ",", s); printf "%s\t%s\r\n", v, s }' \
  "$data/default-data.tsv" >"$work/table.txt"
# The batch program's report of the grid after the paste: the pasted columns beside the
# temperatures the grid keeps.
paste <(tail -n +2 "$work/table.txt" | tr -d '\r') <(tail -n +2 "$data/default-data.tsv" | cut -f 3 | tr . ,) \
  >"$work/pasted.dat"
LC_ALL=de_DE.UTF-8 bounded 10 "$batch" -o "$work/pasted-report.txt" "$work/pasted.dat" </dev/null >/dev/null

copy_to_clipboard "$work/table.txt"
keys ctrl+v
calculate
cmp "$work/pasted-report.txt" "$work/run/result.txt" || fail "the report of the pasted table differs"

keys ctrl+z
calculate
cmp "$data/default-report-comma.txt" "$work/run/result.txt" || fail "Ctrl+Z did not bring the start-up data back"

keys alt+c
expect_program_exit "program ended by Alt+C"
echo "passed in $SECONDS s"
