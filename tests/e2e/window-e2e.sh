#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the window program from outside, as a user would, in an X server of its own: keyboard
# and mouse events only. It provokes a message, types into the grid moving with the arrow keys
# (one move refused), runs the calculation and compares the report byte for byte with the batch
# program's report of the same texts, clears the data through the dialog, and closes the window.
#
# Usage: window-e2e.sh VISCOFIT VISCOFIT_BATCH
# Exit status: 0 passed, 1 failed, 77 skipped (a tool missing).
set -euo pipefail

program=$(realpath "$1")
batch=$(realpath "$2")
default_data=$(realpath "$(dirname "$0")/../data/default-data.tsv")
# shellcheck source=tests/e2e/x-session.sh
source "$(dirname "$0")/x-session.sh"
require_tools Xvfb xdotool

# There is no window manager to give the main window the keyboard at the start and back
# when a dialog closes; this stands in for it.
focus_main() {
  focus_window "$main"
}

# A message box, captioned with the application title, appears; Enter dismisses it and the
# program goes on.
expect_message_box() {
  wait_for_dialog viscofit
  keys Return
  wait_until "$1 dismissed by Enter" window_hidden viscofit
  focus_main
}

# At a point of the client area, unscrolled, which starts 2 pixels inside the main window.
click_at() {
  xdo mousemove --window "$main" $(($1 + 2)) $(($2 + 2)) click 1
}

start_x_server 1024x768x24
start_program LC_ALL=C.UTF-8 "$program"

wait_until "main window shown" window_shown "Viscosity Data Regression"
main=$(visible_window "Viscosity Data Regression")
focus_main

# Cell (1,1) starts with the focus and its text selected: a letter replaces it.
type_text x
keys Return
expect_message_box '"Input data is not correct!"'

# Down and Up select the cell's whole text again, so typing replaces it.
keys Down Up
type_text 2.5
keys Right
type_text 110
# The temperature cells of rows 1-30 are disabled: the move is refused with the error display.
keys Right
expect_message_box "the refusal of the move"
keys Down
type_text 650
keys Left
type_text 2.1
keys Down Down Down
type_text 0.3
keys Return
wait_for_dialog Finish
keys Return
wait_until "finish dialog closed by Enter" window_hidden Finish
focus_main

# The texts now in the grid, for the batch program, which writes the same bytes for them: the
# start-up data with what was typed into rows 1, 2 and 5.
awk -F '\t' 'NR > 1 {
    row = NR - 1
    if (row == 1) { $1 = "2.5"; $2 = "110" }
    if (row == 2) { $1 = "2.1"; $2 = "650" }
    if (row == 5) { $1 = "0.3" }
    print $1, $2, $3
  }' "$default_data" >"$work/typed.dat"
LC_ALL=C.UTF-8 bounded 10 "$batch" -o "$work/expected.txt" "$work/typed.dat" </dev/null >/dev/null
[[ -f $work/run/result.txt ]] || fail "no report written"
cmp "$work/expected.txt" "$work/run/result.txt" || fail "the report differs from the batch program's"

# Clear Data (495, 472, 110 x 25) with the mouse; the dialog starts on Cancel, Tab goes to OK.
click_at 550 484
wait_for_dialog 'Clear Input Data\?'
keys Tab Return
wait_until "confirmation dialog closed" window_hidden 'Clear Input Data\?'
focus_main

# In cell (1,19) (56, 384, 80 x 20), clicked: with the count emptied, OK stops at the count check.
click_at 96 394
keys Return
expect_message_box '"Number of data set is not correctly specified!"'
cmp -s "$work/expected.txt" "$work/run/result.txt" || fail "the report changed after the clear"

# Close(&C) ends the program with exit code 0.
keys alt+c
expect_program_exit "program ended by Alt+C"
echo "passed in $SECONDS s"
