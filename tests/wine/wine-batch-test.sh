#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# viscofit-batch.exe under Wine against the Linux build's viscofit-batch: each program runs in a
# copy of the same folder of inputs with the same arguments, and the two must leave the same exit
# status, standard output, standard error and files, byte for byte.
#
# Usage: wine-batch-test.sh CASE WINDOWS_EXE LINUX_EXE
#   CASE: prefix (makes the Wine folder and starts Wine's server for the others), default-report,
#   data-sets, standard-streams, japanese-names, locale-separator, stop (ends the server)
# WINE names Wine's loader, WINESERVER its server and WINEPREFIX the Wine folder of these tests.
# The server, started once instead of by every program, would end by itself a minute after the
# last program.
set -euo pipefail
case_name=$1
windows_exe=$(realpath "$2")
linux_exe=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
data=$here/../data
make_data_sets=$here/../../bench/batch/make-data-files.sh
: "${WINE:?names the Wine loader}" "${WINESERVER:?names the Wine server}" "${WINEPREFIX:?names the Wine folder}"
export WINEDEBUG=-all
# Wine makes Unix file names of Windows ones in the character set of the locale: UTF-8 takes any.
export LC_ALL=C.UTF-8

fail() {
  echo "wine-batch-test: $case_name: $*" >&2
  exit 1
}

[[ -x $linux_exe ]] || fail "no Linux build of viscofit-batch at $linux_exe; build it first:" \
  "cmake --preset default && cmake --build build/default --target viscofit-batch"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
inputs=$work/inputs
mkdir "$inputs"

# Extra arguments of the Linux run, and variables of the Windows run, where the two differ.
linux_arguments=()
windows_environment=()
# What the programs read as standard input.
standard_input=/dev/null

# run_in SIDE COMMAND...: runs the command in SIDE, a copy of the inputs, and keeps its exit status
# and standard streams beside it.
run_in() {
  local side=$1 status=0
  shift
  cp -a "$inputs" "$work/$side"
  (cd "$work/$side" && "$@" <"$standard_input" >"$work/$side.out" 2>"$work/$side.err") || status=$?
  echo "$status" >"$work/$side.status"
}

# compare ARGUMENT...: both programs with the arguments; fails on the first difference.
compare() {
  rm -rf "$work"/linux* "$work"/windows*
  run_in linux "$linux_exe" "${linux_arguments[@]}" "$@"
  run_in windows env "${windows_environment[@]}" "$WINE" "$windows_exe" "$@"
  local stream
  for stream in status out err; do
    if ! cmp -s "$work/linux.$stream" "$work/windows.$stream"; then
      diff -a "$work/linux.$stream" "$work/windows.$stream" | head -n 20 >&2
      fail "viscofit-batch $*: the $stream of the Windows build (>) differs from the Linux build's (<)"
    fi
  done
  if ! diff -r "$work/linux" "$work/windows" >&2; then
    fail "viscofit-batch $*: the files the Windows build left differ from the Linux build's"
  fi
}

default_data() {
  cp "$data/default-data.tsv" "$inputs/$1"
}

case $case_name in
prefix)
  # A new Wine folder takes half a minute to set up; one that is there is used as it is. The server
  # is started first, to stay until the case stop (2: one is running already). It keeps no stream
  # of this script open, or the test would last until the server ends.
  mkdir -p "$WINEPREFIX"
  "$WINESERVER" --persistent=60 </dev/null >"$work/server.log" 2>&1 || (($? == 2)) || {
    cat "$work/server.log" >&2
    fail "Wine's server does not start"
  }
  "$WINE" "$windows_exe" --version >"$work/version" 2>"$work/wine.log" || {
    cat "$work/wine.log" >&2
    fail "the Windows build does not run under Wine"
  }
  "$linux_exe" --version | cmp - "$work/version" || fail "--version differs from the Linux build's"
  ;;
stop)
  "$WINESERVER" --kill
  ;;
default-report)
  default_data default-data.tsv
  # A longer report of an earlier run is replaced whole, and nothing else stays behind.
  head -c 5000 /dev/urandom >"$inputs/default-data.txt"
  compare default-data.tsv
  cmp "$work/windows/default-data.txt" "$data/default-report.txt" ||
    fail "the report of the default data set is not tests/data/default-report.txt"
  [[ $(ls -A "$work/windows") == $'default-data.tsv\ndefault-data.txt' ]] ||
    fail "files left beside the report: $(ls -A "$work/windows")"
  ;;
data-sets)
  count=300
  "$make_data_sets" "$inputs" "$count"
  # Among them, each way an input fails.
  printf '1 2 3\n' >"$inputs/too-few.tsv"
  sed '5s/0\.612/0.6x2/' "$data/default-data.tsv" >"$inputs/bad-cell.tsv"
  printf '2.04 600.0 1e200\n' | cat - "$data/default-data.tsv" >"$inputs/overflow.tsv"
  awk '$3 != "290.0"' "$data/default-data.tsv" >"$inputs/two-temperatures.tsv"
  mkdir "$inputs/folder.tsv"
  mapfile -t names < <(cd "$inputs" && ls)
  names+=(missing.tsv)
  linux_arguments=(-j 1)
  compare -j 4 --plot --stats --summary summary.tsv "${names[@]}"
  reports=$(find "$work/windows" -name 'run*.txt' | wc -l)
  plots=$(find "$work/windows" -name 'run*.svg' | wc -l)
  ((reports == count && plots == count)) || fail "$reports reports and $plots plots of $count data sets"
  echo "wine-batch-test: $count generated data sets: $reports reports, $plots plots, the summary," \
    "the figures and the messages of six failing inputs byte for byte as the Linux build's"
  ;;
standard-streams)
  default_data a.tsv
  sed 's/^2\.44/2.45/' "$data/default-data.tsv" >"$inputs/b.tsv"
  sed 's/^2\.44/2.46/' "$data/default-data.tsv" >"$inputs/c.tsv"
  # Line ends and a Ctrl-Z (0x1A) byte read as they are: Windows' text mode would stop there.
  printf '# \032\r\n' | cat - "$data/default-data.tsv" >"$inputs/standard-input.tsv"
  standard_input=$inputs/standard-input.tsv
  compare --stdout a.tsv - b.tsv c.tsv
  compare -j 3 --stdout --summary - a.tsv b.tsv - c.tsv
  compare -j 3 --encoding utf-8 --stats -o - -
  ;;
japanese-names)
  mkdir "$inputs/測定"
  default_data "測定/粘度 データ.tsv"
  default_data "温度.dat"
  printf '測定/粘度 データ.tsv\n温度.dat\n' >"$inputs/一覧.txt"
  compare --files-from 一覧.txt --plot --summary 要約.tsv
  cmp "$work/windows/測定/粘度 データ.txt" "$data/default-report.txt" ||
    fail "the report of a Japanese name is not tests/data/default-report.txt"
  compare -o 結果.txt --plot=図.svg 温度.dat
  compare 無い.tsv 温度.dat
  ;;
locale-separator)
  tr . , <"$data/default-data.tsv" >"$inputs/comma.tsv"
  # Wine takes the user's locale from the Unix locale variables and needs none of them installed.
  windows_environment=(LC_ALL=de_DE.UTF-8)
  linux_arguments=(--decimal-separator ',')
  compare --summary summary.tsv comma.tsv
  grep -q ' 2,4400 ' "$work/windows/comma.txt" || fail "the report under a German locale has no decimal comma"
  ;;
*)
  fail "no such case"
  ;;
esac
