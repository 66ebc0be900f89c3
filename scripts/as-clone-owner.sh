# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced, with the script's arguments, by the scripts that build, right after the set-up and
# before they change folder:
#
#   source "$(dirname "$0")/as-clone-owner.sh" "$@"
#
# Run by root in a clone that belongs to someone else (sudo scripts/test.sh in a user's clone),
# the script starts again as the clone's owner, so that build/ and all in it stay the user's.
# The set-up, which needs root, has been done by then.
clone_owner=$(stat -c %U "$(dirname "${BASH_SOURCE[0]}")/..")
if [[ $(id -u) -eq 0 && $clone_owner != root && $clone_owner != UNKNOWN ]]; then
  echo "setup: going on as $clone_owner, the owner of this clone"
  exec runuser -u "$clone_owner" -- bash "$0" "$@"
fi
unset clone_owner
