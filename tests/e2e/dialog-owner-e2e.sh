#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's dialogs under a window manager: the clear-data dialog, the finish dialog and a
# message box are each transient for the main window; minimising the finish dialog takes the
# main window with it, and activating the main window again, as a task bar does, brings the
# dialog back with the keyboard, so the window is never left waiting for a dialog out of sight.
#
# Usage: dialog-owner-e2e.sh VISCOFIT
# Exit status: 0 passed, 1 failed, 77 skipped (a tool missing).
set -euo pipefail

program=$(realpath "$1")
# shellcheck source=tests/e2e/x-session.sh
source "$(dirname "$0")/x-session.sh"
require_tools Xvfb xdotool openbox xprop xwininfo

transient_for() {
  xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p'
}

# Waits for the dialog and checks that it belongs to the main window; sets dialog.
expect_owned_dialog() {
  wait_for_dialog "$1"
  dialog=$(visible_window "$1")
  local owner
  owner=$(transient_for "$dialog")
  if [[ -z $owner ]] || ((owner != main)); then
    fail "\"$1\" is transient for '${owner:-nothing}', not the main window"
  fi
}

# openbox keeps a minimised window mapped nowhere: not viewable.
viewable() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

minimised() {
  ! viewable "$1"
}

start_x_server 1280x1024x24
start_window_manager
start_program LC_ALL=C.UTF-8 "$program"
wait_until "main window shown" window_shown "Viscosity Data Regression"
main=$(visible_window "Viscosity Data Regression")
wait_until "keyboard focus on the main window" has_focus "$main"

keys alt+r
expect_owned_dialog "Clear Input Data\\?"
keys Escape
wait_until "clear-data dialog closed by Esc" window_hidden "Clear Input Data\\?"
wait_until "keyboard focus back on the main window" has_focus "$main"

keys Return
expect_owned_dialog Finish
finish=$dialog
xdo windowminimize "$finish"
wait_until "finish dialog minimised" minimised "$finish"
wait_until "main window minimised with its dialog" minimised "$main"
# What a task bar does when the main window is clicked.
xdo windowactivate "$main"
wait_until "main window restored" viewable "$main"
wait_until "finish dialog restored with the main window" viewable "$finish"
wait_until "keyboard focus on the restored finish dialog" has_focus "$finish"
keys Return
wait_until "finish dialog closed by Enter" window_hidden Finish
wait_until "keyboard focus back on the main window" has_focus "$main"

type_text x
keys Return
expect_owned_dialog viscofit
keys Return
wait_until "message box closed by Enter" window_hidden viscofit
wait_until "keyboard focus back on the main window" has_focus "$main"

keys alt+c
expect_program_exit "program ended by Alt+C"
echo "passed in $SECONDS s"
