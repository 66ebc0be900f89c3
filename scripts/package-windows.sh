#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes viscofit-batch-VERSION-windows-x86_64.zip in the folder given (default: the caller's
# folder): viscofit-batch.exe cross-built by the windows-batch preset and stripped, the licence and
# the README of packaging/windows/, both with CR LF line ends for Windows' editors.
set -euo pipefail
output=$(realpath "${1:-.}")
cd "$(dirname "$0")/.."

cmake --preset windows-batch >/dev/null
cmake --build build/windows-batch --target viscofit-batch >/dev/null
version=$(sed -n 's/^project(viscofit VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
name=viscofit-batch-$version-windows-x86_64
stage=build/windows-batch/zip/$name
rm -rf "${stage%/*}"
mkdir -p "$stage"
x86_64-w64-mingw32-strip -o "$stage/viscofit-batch.exe" build/windows-batch/batch/viscofit-batch.exe
sed 's/\r*$/\r/' LICENSE >"$stage/LICENSE.txt"
sed 's/\r*$/\r/' packaging/windows/README.txt >"$stage/README.txt"
# The files' times are the last commit's, so that the same sources make the same archive.
mkdir -p "$output"
mtime=$(date -u -d "@$(git log -1 --format=%ct)" '+%Y-%m-%d %H:%M:%S UTC')
(cd "${stage%/*}" && cmake -E tar cf "$output/$name.zip" --format=zip --mtime="$mtime" \
  "$name/viscofit-batch.exe" "$name/README.txt" "$name/LICENSE.txt")
echo "package-windows: $output/$name.zip"
