# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the end-to-end scripts: an X server of their own (Xvfb on a display number it finds
# free itself), optionally a window manager, one program under test, bounded waits and the
# xdotool steps they share, so that each script holds only its steps.
#
# Every wait is bounded and so is the whole run (VISCOFIT_E2E_TIME_LIMIT seconds, 120 unless
# set). The X server, the window manager and the program are stopped by their process ids however
# the script ends, and are killed by the system should the script itself be killed.
#
#   require_tools Xvfb xdotool ...     exits 77 (skipped) when one is missing
#   start_x_server WxHxD               exports DISPLAY
#   start_window_manager               openbox, once it manages windows
#   start_program [VAR=VALUE...] PROGRAM [ARGUMENT...]
#                                      in $work/run, output to $work/app.log; sets app_pid
#   stop_program, stop_x_server        to start again, for example on another screen
#   at_exit FUNCTION                   runs the function first when the script ends
#   copy_to_clipboard FILE             xclip serves the file's bytes as the clipboard
#   shows_stop_icon TITLE              the error display, not a plain message box (xwd, convert)
#
# $work is a temporary folder removed at the end.

deadline=$((SECONDS + ${VISCOFIT_E2E_TIME_LIMIT:-120}))
# One step: a window to appear, the focus to arrive, the program to end.
step_limit=15

work=$(mktemp -d "${TMPDIR:-/tmp}/viscofit-e2e-XXXXXX")
xvfb_pid=
wm_pid=
app_pid=
clipboard_pid=
exit_functions=()

require_tools() {
  local tool
  for tool in timeout setpriv "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is not installed (scripts/setup-debian.sh installs it)"
      exit 77
    fi
  done
}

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

at_exit() {
  exit_functions+=("$1")
}

x_session_cleanup() {
  local status=$?
  trap - EXIT
  local function
  for function in "${exit_functions[@]}"; do
    "$function" || true
  done
  [[ -z $clipboard_pid ]] || stop "$clipboard_pid"
  if [[ -n $app_pid ]]; then
    stop_program
    echo "program output:" >&2
    sed 's/^/  /' "$work/app.log" >&2 || true
  fi
  stop_x_server
  rm -rf "$work"
  exit "$status"
}
trap x_session_cleanup EXIT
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

start_x_server() {
  local screen=$1
  : >"$work/display"
  setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset \
    3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_until "Xvfb started" x_server_known
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
}

x_server_known() {
  [[ -s $work/display ]] && return 0
  running "$xvfb_pid" || fail "Xvfb ended: $(cat "$work/xvfb.log")"
  return 1
}

stop_x_server() {
  if [[ -n $wm_pid ]]; then
    stop "$wm_pid"
    wm_pid=
  fi
  if [[ -n $xvfb_pid ]]; then
    stop "$xvfb_pid"
    xvfb_pid=
  fi
}

# openbox with its packaged settings only, whatever the user running the tests has configured.
start_window_manager() {
  mkdir -p "$work/wm-config"
  rm -f "$work/wm-ready"
  XDG_CONFIG_HOME="$work/wm-config" setpriv --pdeathsig KILL openbox --sm-disable \
    --startup "touch $work/wm-ready" </dev/null >"$work/wm.log" 2>&1 &
  wm_pid=$!
  wait_until "window manager started" window_manager_ready
}

window_manager_ready() {
  [[ -e $work/wm-ready ]] && return 0
  running "$wm_pid" || fail "openbox ended: $(cat "$work/wm.log")"
  return 1
}

start_program() {
  local settings=()
  while [[ $1 == *=* ]]; do
    settings+=("$1")
    shift
  done
  mkdir -p "$work/run" "$work/runtime"
  chmod 700 "$work/runtime"
  (
    cd "$work/run" || exit
    exec setpriv --pdeathsig KILL env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb \
      XDG_RUNTIME_DIR="$work/runtime" "${settings[@]}" "$@" </dev/null >"$work/app.log" 2>&1
  ) &
  app_pid=$!
}

stop_program() {
  [[ -n $app_pid ]] || return 0
  stop "$app_pid"
  app_pid=
}

# Waits for the program to end by itself and fails unless its exit code is 0.
expect_program_exit() {
  wait_until "$1" program_ended
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  ((status == 0)) || fail "the program ended with exit code $status"
}

program_ended() {
  ! running "$app_pid"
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

focus_window() {
  xdo windowfocus --sync "$1"
  wait_until "keyboard focus on window $1" has_focus "$1"
}

keys() {
  xdo key --delay 40 "$@"
}

type_text() {
  xdo type --delay 40 "$1"
}

# xclip serves the clipboard for as long as it runs, and until another program takes it.
copy_to_clipboard() {
  [[ -z $clipboard_pid ]] || stop "$clipboard_pid"
  setpriv --pdeathsig KILL xclip -selection clipboard -quiet -i "$1" </dev/null >/dev/null 2>&1 &
  clipboard_pid=$!
  wait_until "clipboard set" clipboard_holds "$1"
}

clipboard_holds() {
  [[ $(bounded 5 xclip -selection clipboard -o 2>/dev/null) == "$(cat "$1")" ]]
}

# The error display shows a stop icon, red in every style; the program's own messages come in a
# plain message box without one. Waits until the box is drawn: its text is dark.
shows_stop_icon() {
  wait_until "window \"$1\" drawn" window_has_pixels "$1" black 50
  window_has_pixels "$1" red 100
}

# More than the given number of pixels near the colour.
window_has_pixels() {
  local count
  count=$(xwd -id "$(visible_window "$1")" -silent |
    convert xwd:- -fuzz 30% -fill white +opaque "$2" -fill black -opaque "$2" -negate \
      -format '%[fx:round(mean*w*h)]' info:)
  ((count > $3))
}
