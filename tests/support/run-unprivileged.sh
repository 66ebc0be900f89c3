#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test as an ordinary user: as itself when started by one, as the user nobody when started
# by root, who passes a test of refused permissions whatever the program does. Run as nobody, the
# test program and its folders must be readable by every user, as a build tree usually is.
#
# Usage: run-unprivileged.sh PROGRAM [ARGUMENT...]
set -euo pipefail
if (($(id -u) != 0)); then
  exec "$@"
fi
as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
if ! "${as_nobody[@]}" test -x "$1" -a -r .; then
  echo "run-unprivileged: the user nobody cannot run $1 in $PWD; make the build tree readable" >&2
  exit 1
fi
exec "${as_nobody[@]}" "$@"
