# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced, with the script's arguments, by the scripts that build, right after the set-up and
# before they change folder:
#
#   source "$(dirname "$0")/as-clone-owner.sh" "$@"
#
# Run by root in a clone that belongs to someone else (sudo scripts/test.sh in a user's clone),
# the script starts again as the clone's owner, so that build/ and all in it stay the user's.
# The set-up, which needs root, has been done by then. Run by the owner, it stops with the
# command to type when build/ holds folders the owner cannot write, left by a build as root.
clone_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
clone_owner=$(stat -c %U "$clone_root")
if [[ $(id -u) -eq 0 ]]; then
  if [[ $clone_owner != root && $clone_owner != UNKNOWN ]]; then
    echo "setup: going on as $clone_owner, the owner of this clone"
    exec runuser -u "$clone_owner" -- bash "$0" "$@"
  fi
elif [[ -n $(find "$clone_root/build" -maxdepth 2 ! -writable -print -quit 2>/dev/null) ]]; then
  echo "setup: $clone_root/build holds folders you cannot write, made by a build as root;" >&2
  echo "setup: give them back to you by typing" >&2
  echo "    sudo chown -R $(id -un): $clone_root/build" >&2
  exit 1
fi
unset clone_root clone_owner
