#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a committed icon PNG, or the window's bundled icon, is not what render-icons.sh
# makes of the SVGs now.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

packaging/icons/render-icons.sh "$work"
status=0
while read -r file; do
  if ! cmp -s "$work/$file" "$file"; then
    echo "$file is not what packaging/icons/render-icons.sh makes: run it and commit the result" >&2
    status=1
  fi
done < <(cd "$work" && find . -name '*.png' -printf '%P\n' | sort)
exit "$status"
