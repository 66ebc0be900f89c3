#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window on screens of several sizes and scale factors, under a window manager: it
# opens with its frame, title bar included, wholly on the screen, and at scale 1 on a large
# screen at the size it was designed with.
#
# Usage: screen-fit-e2e.sh VISCOFIT
# Exit status: 0 passed, 1 failed, 77 skipped (a tool missing).
set -euo pipefail

program=$(realpath "$1")
# shellcheck source=tests/e2e/x-session.sh
source "$(dirname "$0")/x-session.sh"
require_tools Xvfb xdotool openbox xprop xwininfo

# The client area the window was designed with, in pixels at scale 1.
designed="671x585"

# Sets left top width height of the main window's client area and frame, in screen pixels.
read_geometry() {
  local info extents
  info=$(xwininfo -id "$main" 2>/dev/null) || return 1
  left=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  top=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/^ *Width: *//p' <<<"$info")
  height=$(sed -n 's/^ *Height: *//p' <<<"$info")
  extents=$(xprop -id "$main" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  [[ -n $extents ]] || return 1
  IFS=, read -r frame_left frame_right frame_top frame_bottom <<<"$extents"
}

# The frame, title bar included, lies within the screen.
framed_on_screen() {
  read_geometry || return 1
  ((left - frame_left >= 0 && top - frame_top >= 0 &&
    left + width + frame_right <= screen_width && top + height + frame_bottom <= screen_height))
}

check_screen() {
  local screen=$1 scale=$2
  screen_width=${screen%x*}
  screen_height=${screen#*x}
  start_x_server "${screen}x24"
  start_window_manager
  start_program LC_ALL=C.UTF-8 QT_SCALE_FACTOR="$scale" "$program"
  wait_until "main window shown on $screen at scale $scale" window_shown "Viscosity Data Regression"
  main=$(visible_window "Viscosity Data Regression")
  wait_until "main window framed within $screen at scale $scale" framed_on_screen
  echo "$screen at scale $scale: client ${width}x$height at $left,$top"
  if [[ $scale == 1 && $screen == 1280x1024 && ${width}x$height != "$designed" ]]; then
    fail "the window is ${width}x$height at scale 1, not $designed"
  fi
  stop_program
  stop_x_server
}

for scale in 1 1.25 1.5 2; do
  check_screen 1280x1024 "$scale"
done
check_screen 1024x768 1
check_screen 1024x768 2
echo "passed in $SECONDS s"
