#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window program writing its report where there is no room for it, in an X server of its own
# under a window manager. The program's folder holds an old report; pressing Enter must leave that
# report as it was, with no temporary file beside it, and no finish dialog, whatever the case:
#
#   full-disk         a small file system filled to the last block: the error display shows the
#                     I/O error; once there is room again, Enter writes the whole report
#   file-size-limit   the program under a file-size limit of 1 KiB (prlimit --fsize): the error
#                     display, and the program goes on
#   no-inode          no free inode for a temporary file, so the report would be written in
#                     place, and no free block: the plain message box of "Can not write results
#                     to file"
#   in-place          no free inode, but room for the report's blocks: it is written in place
#   read-only-folder  the user nobody, in a folder of root's on a full disk, with a report of
#                     nobody's: the plain message box (needs root)
#
# A file system is mounted in a mount namespace of the test's own, so it goes away with the test
# however the test ends; run by an ordinary user, the namespace is a user namespace and the file
# system tmpfs.
#
# Usage: full-disk-e2e.sh VISCOFIT [CASE]   (full-disk unless a case is named)
# Exit status: 0 passed, 1 failed, 77 skipped (a tool missing, no namespace to mount in, or a
# case that needs root run by an ordinary user).
set -euo pipefail

case_name=${2:-full-disk}
if [[ -z ${VISCOFIT_E2E_OWN_MOUNTS:-} ]]; then
  export VISCOFIT_E2E_OWN_MOUNTS=1
  namespace=(unshare --mount --propagation private)
  ((EUID == 0)) || namespace=(unshare --user --map-root-user --mount --propagation private)
  if ! "${namespace[@]}" true 2>/dev/null; then
    echo "skipped: no mount namespace of its own (${namespace[*]})"
    exit 77
  fi
  # Seen from inside a user namespace, an ordinary user is root too.
  VISCOFIT_E2E_REAL_ROOT=$((EUID == 0)) exec "${namespace[@]}" "$0" "$@"
fi

program=$(realpath "$1")
expected_report=$(realpath "$(dirname "$0")/../data/default-report.txt")
# shellcheck source=tests/e2e/x-session.sh
source "$(dirname "$0")/x-session.sh"
require_tools Xvfb xdotool openbox prlimit xwd convert

if [[ $case_name == read-only-folder ]] && ((VISCOFIT_E2E_REAL_ROOT == 0)); then
  echo "skipped: only root can run the program as the user nobody"
  exit 77
fi

disk=$work/run
mkdir -p "$disk"
# Lazily, as the program may still have its current folder there.
unmount_disk() {
  umount --lazy "$disk" 2>/dev/null || true
}
at_exit unmount_disk

# A small file system of 128 KiB in the program's folder: ext2 with 1 KiB blocks and as many
# inodes as asked for on a loop device where it can be had, else tmpfs.
mount_disk() {
  local inodes=$1
  truncate -s 128K "$work/disk.img"
  if mkfs.ext2 -q -F -m 0 -b 1024 -N "$inodes" "$work/disk.img" 2>/dev/null &&
    mount -o loop "$work/disk.img" "$disk" 2>/dev/null; then
    echo "a 128 KiB ext2 file system on a loop device"
  else
    mount -t tmpfs -o "size=128k,nr_inodes=$inodes,mode=0755" tmpfs "$disk"
    echo "a 128 KiB tmpfs"
  fi
}

# Every free block taken; dd stops at the full disk.
fill_disk() {
  dd if=/dev/zero of="$disk/filler" bs=1024 2>/dev/null || true
  sync
}

# Every free inode taken, with empty files; touch stops at the first it cannot make.
take_inodes() {
  local i=0
  while touch "$disk/inode-$i" 2>/dev/null; do
    i=$((i + 1))
  done
}

old_report_kept() {
  [[ $(cat "$disk/result.txt") == $'old report\r' ]] || fail "the old report was changed: $(od -c "$disk/result.txt" | head -n 5)"
  local leftovers
  leftovers=$(find "$disk" -maxdepth 1 -name '.viscofit-*')
  [[ -z $leftovers ]] || fail "temporary files left: $leftovers"
}

# Enter in a cell runs the calculation; the error display or a plain message box comes instead
# of the finish dialog.
expect_message() {
  keys Return
  wait_for_dialog viscofit
  if [[ $1 == error ]]; then
    shows_stop_icon viscofit || fail "a plain message box, not the error display"
  else
    ! shows_stop_icon viscofit || fail "the error display, not a plain message box"
  fi
  old_report_kept
  keys Return
  wait_until "message box dismissed by Enter" window_hidden viscofit
  window_hidden Finish || fail "the finish dialog followed the failed write"
}

expect_report() {
  focus_window "$main"
  keys Return
  wait_for_dialog Finish
  keys Return
  wait_until "finish dialog closed by Enter" window_hidden Finish
  cmp "$expected_report" "$disk/result.txt" || fail "the report differs from $expected_report"
}

# The old report, a file of the user the program runs as.
write_old_report() {
  printf 'old report\r\n' >"$disk/result.txt"
}

as_user=()
limit=()
case $case_name in
full-disk)
  mount_disk 64
  write_old_report
  fill_disk
  ;;
file-size-limit)
  write_old_report
  limit=(prlimit --fsize=1024 --)
  ;;
no-inode | in-place)
  mount_disk 16
  write_old_report
  [[ $case_name == in-place ]] || fill_disk
  take_inodes
  ;;
read-only-folder)
  mount_disk 64
  write_old_report
  chown nobody:nogroup "$disk/result.txt"
  fill_disk
  # The way there and the X server's socket are open to nobody.
  chmod 0711 "$work"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  ;;
*)
  fail "no case $case_name"
  ;;
esac

start_x_server 1024x768x24
start_window_manager
start_program LC_ALL=C.UTF-8 "${as_user[@]}" "${limit[@]}" "$program"
wait_until "main window shown" window_shown "Viscosity Data Regression"
main=$(visible_window "Viscosity Data Regression")
focus_window "$main"

case $case_name in
full-disk)
  expect_message error
  # With room again, the report replaces the old one whole.
  rm "$disk/filler"
  expect_report
  ;;
file-size-limit)
  expect_message error
  ;;
no-inode | read-only-folder)
  expect_message plain
  ;;
in-place)
  expect_report
  ;;
esac

keys alt+c
expect_program_exit "program closed by Alt+C"
echo "passed"
