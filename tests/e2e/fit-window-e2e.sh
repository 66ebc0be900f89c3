#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The fit window driven through the real window program, in an X server of its own under a window
# manager, with keys only: F2 opens it after OK with the start-up data, above the main window and
# transient for it; Ctrl+C puts the report's six coefficients on the clipboard (read back with
# xclip) and Copy Figures the figures of viscofit-batch --stats; Escape and F2 close it. Then
# eighteen rows typed into the grid, whose differences follow the shear rate in a wave, update the
# open window, and a calculation that stops with a message leaves that fit in it.
#
# With VISCOFIT_E2E_SCREENSHOTS=FOLDER it also saves pictures of the fit window there (needs xwd
# and ImageMagick's convert).
#
# Usage: fit-window-e2e.sh VISCOFIT VISCOFIT_BATCH
# Exit status: 0 passed, 1 failed, 77 skipped (a tool missing).
set -euo pipefail

program=$(realpath "$1")
batch=$(realpath "$2")
default_data=$(realpath "$(dirname "$0")/../data/default-data.tsv")
# shellcheck source=tests/e2e/x-session.sh
source "$(dirname "$0")/x-session.sh"
require_tools Xvfb xdotool openbox xclip xprop
screenshots=${VISCOFIT_E2E_SCREENSHOTS:-}
[[ -z $screenshots ]] || require_tools xwd convert

main_title="Viscosity Data Regression"
fit_title='Fit — result\.txt'

screenshot() {
  [[ -n $screenshots ]] || return 0
  mkdir -p "$screenshots"
  xwd -id "$(visible_window "$1")" -silent | convert xwd:- "$screenshots/$2.png"
}

clipboard() {
  bounded 10 xclip -o -selection clipboard 2>/dev/null
}

# The program fills the clipboard after the key has been sent: these are polled.
clipboard_is() {
  [[ $(clipboard) == "$1" ]]
}

clipboard_has_line() {
  grep -qxF "$1" <<<"$(clipboard)"
}

# "A0<tab>value" lines from the coefficient lines of a report ("              A0  = value").
coefficient_lines() {
  tail -n 6 "$1" | tr -d '\r' | sed -E 's/^ *([A-Z0-9]+) *= (.*)$/\1\t\2/'
}

# The fit window opens with the keyboard, above the main window, which it belongs to.
open_fit_window() {
  keys F2
  wait_for_dialog "$1"
  fit=$(visible_window "$1")
  local owner
  owner=$(xprop -id "$fit" WM_TRANSIENT_FOR | grep -oE '0x[0-9a-f]+$') ||
    fail "the fit window is not transient for any window"
  (($(printf '%d' "$owner") == main)) || fail "the fit window is transient for $owner, not the main window"
}

close_fit_window() {
  keys "$1"
  wait_until "fit window closed by $1" window_hidden "$2"
  focus_window "$main"
}

calculate() {
  keys Return
  wait_for_dialog Finish
  keys Return
  wait_until "finish dialog closed" window_hidden Finish
  focus_window "$main"
}

start_x_server 1024x768x24
start_window_manager
start_program LC_ALL=C.UTF-8 "$program"
wait_until "main window shown" window_shown "$main_title"
main=$(visible_window "$main_title")
focus_window "$main"

# Before any calculation there is nothing to show yet.
open_fit_window Fit
close_fit_window Escape Fit

calculate
open_fit_window "$fit_title"
screenshot "$fit_title" fit-window-default
keys ctrl+c
wait_until "Ctrl+C copying the report's coefficients" clipboard_is "$(coefficient_lines "$work/run/result.txt")"
r_squared=$(LC_ALL=C.UTF-8 bounded 10 "$batch" --stats --stdout "$default_data" </dev/null 2>&1 >/dev/null |
  sed -nE 's/^  R² ([^,]+),.*/\1/p')
[[ -n $r_squared ]] || fail "viscofit-batch --stats gave no R²"
keys alt+f
wait_until "Copy Figures copying R² $r_squared" clipboard_has_line "R²"$'\t'"$r_squared"
close_fit_window F2 "$fit_title"

# Eighteen rows at the temperatures the grid shows, viscosities that thin with the shear rate
# in a way the model's parabola in ln γ̇ cannot follow.
rows=(
  "2.55 10" "1.5 100" "0.453 1000" "0.092 10000" "0.0168 100000" "0.003 1000000"
  "2.19 10" "1.29 100" "0.39 1000" "0.0792 10000" "0.0144 100000" "0.00258 1000000"
  "1.89 10" "1.11 100" "0.336 1000" "0.0681 10000" "0.0124 100000" "0.00222 1000000"
)
open_fit_window "$fit_title"
focus_window "$main"
# Down and Up select the whole text of the first cell, so typing replaces it.
keys Down Up
: >"$work/typed.dat"
for row in "${!rows[@]}"; do
  read -r viscosity shear_rate <<<"${rows[$row]}"
  # From the first cell of the row: the viscosity, Right to the shear rate, Left and Down.
  type_text "$viscosity"
  keys Right
  type_text "$shear_rate"
  keys Left Down
  echo "$viscosity $shear_rate $(awk -F '\t' -v row=$((row + 2)) 'NR == row { print $3 }' "$default_data")" \
    >>"$work/typed.dat"
done
calculate
LC_ALL=C.UTF-8 bounded 10 "$batch" -o "$work/typed.txt" "$work/typed.dat" </dev/null >/dev/null
cmp -s "$work/typed.txt" "$work/run/result.txt" || fail "the report differs from the batch program's"
focus_window "$(visible_window "$fit_title")"
screenshot "$fit_title" fit-window-typed
keys ctrl+c
wait_until "Ctrl+C copying the typed rows' coefficients from the open fit window" \
  clipboard_is "$(coefficient_lines "$work/typed.txt")"

# A letter in the 18th row stops the next calculation; the fit window keeps the last fit.
focus_window "$main"
keys Up
type_text x
keys Return
wait_for_dialog viscofit
keys Return
wait_until "message dismissed" window_hidden viscofit
focus_window "$(visible_window "$fit_title")"
screenshot "$fit_title" fit-window-older
# Emptied first, so that what Ctrl+C copies is not taken for what was there.
bounded 10 xclip -selection clipboard -i /dev/null
keys ctrl+c
wait_until "Ctrl+C copying the last good fit's coefficients" clipboard_is "$(coefficient_lines "$work/typed.txt")"

# Close(&C) in the main window ends the program with the fit window open.
focus_window "$main"
keys alt+c
expect_program_exit "program ended by Alt+C"
echo "passed in $SECONDS s"
