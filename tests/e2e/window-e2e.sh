#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the window program from outside, as a user would, in an X server of its own: keyboard
# and mouse events only. It provokes a message, types into the grid moving with the arrow keys
# (one move refused), runs the calculation and compares the report byte for byte with the batch
# program's report of the same texts, clears the data through the dialog, and closes the window.
#
# Every wait is bounded and so is the whole run. The X server and the program are stopped by
# their process ids however the script ends, and are killed by the system should the script
# itself be killed.
#
# Usage: window-e2e.sh VISCOFIT VISCOFIT_BATCH
# Exit status: 0 passed, 1 failed, 77 skipped (a tool missing).
set -euo pipefail

program=$(realpath "$1")
batch=$(realpath "$2")
default_data=$(realpath "$(dirname "$0")/../data/default-data.tsv")
deadline=$((SECONDS + ${VISCOFIT_E2E_TIME_LIMIT:-120}))
# One step: a window to appear, the focus to arrive, the program to end.
step_limit=15

for tool in Xvfb xdotool timeout setpriv; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (scripts/setup-debian.sh installs it)"
    exit 77
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/viscofit-e2e-XXXXXX")
xvfb_pid=
app_pid=

# A child that has exited stays a zombie until it is reaped; that does not count as running.
running() {
  local state
  state=$(awk '{ print $3 }' "/proc/$1/stat" 2>/dev/null) || return 1
  [[ $state != Z ]]
}

# Ends a child of this script, politely and then for sure, and reaps it.
stop() {
  local pid=$1
  kill -TERM "$pid" 2>/dev/null || true
  for _ in {1..20}; do
    running "$pid" || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

cleanup() {
  local status=$?
  trap - EXIT
  if [[ -n $app_pid ]]; then
    stop "$app_pid"
    echo "program output:" >&2
    sed 's/^/  /' "$work/app.log" >&2 || true
  fi
  if [[ -n $xvfb_pid ]]; then
    stop "$xvfb_pid"
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 141' PIPE

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Runs the command for at most the given seconds and never past the run's deadline.
bounded() {
  local limit=$1
  shift
  local left=$((deadline - SECONDS))
  ((left > 0)) || fail "the run's time limit is reached"
  ((limit < left)) || limit=$left
  timeout "$limit" "$@"
}

# Polls the condition (a command) every 0.1 s until it holds, for at most one step.
wait_until() {
  local what=$1
  shift
  local until=$((SECONDS + step_limit))
  ((until < deadline)) || until=$deadline
  while ! "$@"; do
    if [[ -n $app_pid ]] && ! running "$app_pid"; then
      "$@" || fail "$what: the program has ended"
      return 0
    fi
    ((SECONDS < until)) || fail "$what: not within $step_limit s or the run's time limit"
    sleep 0.1
  done
}

xdo() {
  bounded 10 xdotool "$@"
}

# The id of a visible window whose whole title matches the regular expression, or nothing.
visible_window() {
  xdo search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true
}

window_shown() {
  [[ -n $(visible_window "$1") ]]
}

window_hidden() {
  [[ -z $(visible_window "$1") ]]
}

has_focus() {
  [[ $(xdo getwindowfocus 2>/dev/null) == "$1" ]]
}

# Waits for the window, then for the keyboard focus that Qt gives a dialog it shows.
wait_for_dialog() {
  wait_until "window \"$1\" shown" window_shown "$1"
  local id
  id=$(visible_window "$1")
  wait_until "keyboard focus on \"$1\"" has_focus "$id"
}

# There is no window manager to give the main window the keyboard at the start and back
# when a dialog closes; this stands in for it.
focus_main() {
  xdo windowfocus --sync "$main"
  wait_until "keyboard focus on the main window" has_focus "$main"
}

keys() {
  xdo key --delay 40 "$@"
}

type_text() {
  xdo type --delay 40 "$1"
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

program_ended() {
  ! running "$app_pid"
}

# An X server on a display number it finds free itself.
setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
  3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_known() {
  [[ -s $work/display ]] && return 0
  running "$xvfb_pid" || fail "Xvfb ended: $(cat "$work/xvfb.log")"
  return 1
}
wait_until "Xvfb started" display_known
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

mkdir "$work/run" "$work/runtime"
chmod 700 "$work/runtime"
(
  cd "$work/run"
  exec setpriv --pdeathsig KILL env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    LC_ALL=C.UTF-8 "$program" </dev/null >"$work/app.log" 2>&1
) &
app_pid=$!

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
wait_until "program ended by Alt+C" program_ended
status=0
wait "$app_pid" || status=$?
app_pid=
((status == 0)) || fail "the program ended with exit code $status"
echo "passed in $SECONDS s"
