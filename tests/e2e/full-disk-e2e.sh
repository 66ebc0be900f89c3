#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window program writing its report on a full disk, in an X server of its own under a window
# manager: the program's folder is a small file system (ext2 with 1 KiB blocks on a loop device,
# else tmpfs) holding an old report, filled to the last block. Pressing Enter must show the I/O
# error and leave the old report as it was, with no temporary file beside it; once there is room
# again, Enter writes the whole report.
#
# The file system is mounted in a mount namespace of the test's own, so it goes away with the test
# however the test ends; run by an ordinary user, the namespace is a user namespace and the file
# system tmpfs.
#
# Usage: full-disk-e2e.sh VISCOFIT
# Exit status: 0 passed, 1 failed, 77 skipped (a tool missing, or no namespace to mount in).
set -euo pipefail

if [[ -z ${VISCOFIT_E2E_OWN_MOUNTS:-} ]]; then
  export VISCOFIT_E2E_OWN_MOUNTS=1
  namespace=(unshare --mount --propagation private)
  ((EUID == 0)) || namespace=(unshare --user --map-root-user --mount --propagation private)
  if ! "${namespace[@]}" true 2>/dev/null; then
    echo "skipped: no mount namespace of its own (${namespace[*]})"
    exit 77
  fi
  exec "${namespace[@]}" "$0" "$@"
fi

program=$(realpath "$1")
expected_report=$(realpath "$(dirname "$0")/../data/default-report.txt")
# shellcheck source=tests/e2e/x-session.sh
source "$(dirname "$0")/x-session.sh"
require_tools Xvfb xdotool openbox

disk=$work/run
mkdir -p "$disk"
# Lazily, as the program may still have its current folder there.
unmount_disk() {
  umount --lazy "$disk" 2>/dev/null || true
}
at_exit unmount_disk
truncate -s 128K "$work/disk.img"
if mkfs.ext2 -q -F -m 0 -b 1024 "$work/disk.img" 2>/dev/null && mount -o loop "$work/disk.img" "$disk" 2>/dev/null; then
  echo "a 128 KiB ext2 file system on a loop device"
else
  mount -t tmpfs -o size=64k,mode=0755 tmpfs "$disk"
  echo "a 64 KiB tmpfs"
fi

printf 'old report\r\n' >"$disk/result.txt"
# Every free block taken; dd stops at the full disk.
dd if=/dev/zero of="$disk/filler" bs=1024 2>/dev/null || true
sync

start_x_server 1024x768x24
start_window_manager
start_program LC_ALL=C.UTF-8 "$program"
wait_until "main window shown" window_shown "Viscosity Data Regression"
main=$(visible_window "Viscosity Data Regression")
focus_window "$main"

# Enter in a cell runs the calculation; the full disk fails the write with the error display.
keys Return
wait_for_dialog viscofit
[[ $(cat "$disk/result.txt") == $'old report\r' ]] || fail "the old report was changed: $(od -c "$disk/result.txt" | head -n 5)"
leftovers=$(find "$disk" -maxdepth 1 -name '.viscofit-*')
[[ -z $leftovers ]] || fail "temporary files left: $leftovers"
keys Return
wait_until "error display dismissed by Enter" window_hidden viscofit
window_hidden Finish || fail "the finish dialog followed the failed write"

# With room again, the report replaces the old one whole.
rm "$disk/filler"
focus_window "$main"
keys Return
wait_for_dialog Finish
keys Return
wait_until "finish dialog closed by Enter" window_hidden Finish
cmp "$expected_report" "$disk/result.txt" || fail "the report differs from $expected_report"

keys alt+c
expect_program_exit "program closed by Alt+C"
echo "passed"
