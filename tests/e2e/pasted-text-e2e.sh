#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Texts pasted into the window from the clipboard, under a window manager, and the calculation
# run by Enter, whatever the case:
#
#   long-cell   300 digits pasted into a cell are more than its 255 bytes hold: "Input data is
#               not correct!" and no report, where the cut would read a number 10^45 too small;
#               the same cell with 300 blanks after its number is cut to it and reported
#   odd-name    a Save File Name with a line break, with ESC or with bytes that are not UTF-8:
#               "Can not write results to file", and no file made under such a name
#   cr-lines    a table whose lines end in CR alone, as old spreadsheets copy them, is laid onto
#               the grid line by line and fitted
#
# Usage: pasted-text-e2e.sh VISCOFIT VISCOFIT_BATCH CASE
# Exit status: 0 passed, 1 failed, 77 skipped (a tool missing).
set -euo pipefail

program=$(realpath "$1")
batch=$(realpath "$2")
case_name=$3
data=$(realpath "$(dirname "$0")/../data")
# shellcheck source=tests/e2e/x-session.sh
source "$(dirname "$0")/x-session.sh"
require_tools Xvfb xdotool openbox xclip xwd convert

# At a point of the client area, unscrolled, which starts 2 pixels inside the main window.
click_at() {
  xdo mousemove --window "$main" $(($1 + 2)) $(($2 + 2)) click 1
}

# Pastes the file's bytes over the whole text of the control with the keyboard focus.
paste_over() {
  copy_to_clipboard "$1"
  keys ctrl+a ctrl+v
}

# A plain message box comes instead of the finish dialog; which message it holds is the
# calculation's tests' to check.
expect_message() {
  keys Return
  wait_for_dialog viscofit
  ! shows_stop_icon viscofit || fail "the error display, not the message \"$1\""
  keys Return
  wait_until "message box dismissed by Enter" window_hidden viscofit
  wait_until "keyboard focus back on the main window" has_focus "$main"
}

expect_report() {
  keys Return
  wait_for_dialog Finish
  keys Return
  wait_until "finish dialog closed by Enter" window_hidden Finish
  wait_until "keyboard focus back on the main window" has_focus "$main"
  cmp "$1" "$work/run/result.txt" || fail "the report differs from $1"
}

no_files_made() {
  local made
  made=$(ls -A "$work/run")
  [[ -z $made ]] || fail "files made: $(printf '%q ' "$work"/run/*)"
}

start_x_server 1024x768x24
start_window_manager
start_program LC_ALL=C.UTF-8 "$program"
wait_until "main window shown" window_shown "Viscosity Data Regression"
main=$(visible_window "Viscosity Data Regression")
wait_until "keyboard focus on the main window" has_focus "$main"

case $case_name in
long-cell)
  # Cell (1,1) starts with the focus.
  printf '1%.0s' {1..300} >"$work/digits.txt"
  paste_over "$work/digits.txt"
  expect_message "Input data is not correct!"
  no_files_made
  {
    printf '2.44'
    printf ' %.0s' {1..300}
  } >"$work/blanks.txt"
  paste_over "$work/blanks.txt"
  expect_report "$data/default-report.txt"
  ;;
odd-name)
  # The Save File Name field (483, 381, 120 x 20).
  click_at 543 391
  for name in $'line\nbreak.txt' $'escape\e[2J.txt' $'not\xffUTF-8.txt'; do
    printf '%s' "$name" >"$work/name.txt"
    paste_over "$work/name.txt"
    expect_message "Can not write results to file"
    no_files_made
  done
  ;;
cr-lines)
  # Column names and the viscosities and shear rates of the start-up data, the viscosities a
  # tenth higher, each line ended by CR alone.
  awk -F '\t' 'NR == 1 { printf "viscosity\tshear rate\r"; next }
    { printf "%.4f\t%s\r", $1 * 1.1, $2 }' "$data/default-data.tsv" >"$work/table.txt"
  paste <(tail -n +2 "$data/default-data.tsv" | awk -F '\t' '{ printf "%.4f\t%s\n", $1 * 1.1, $2 }') \
    <(tail -n +2 "$data/default-data.tsv" | cut -f 3) >"$work/pasted.dat"
  LC_ALL=C.UTF-8 bounded 10 "$batch" -o "$work/expected.txt" "$work/pasted.dat" </dev/null >/dev/null
  # Cell (1,1) starts with the focus.
  copy_to_clipboard "$work/table.txt"
  keys ctrl+v
  expect_report "$work/expected.txt"
  ;;
*)
  fail "no case $case_name"
  ;;
esac

keys alt+c
expect_program_exit "program closed by Alt+C"
echo "passed"
