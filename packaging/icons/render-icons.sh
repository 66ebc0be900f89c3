#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the icon's PNG sizes (rsvg-convert, package librsvg2-bin): 16 and 32 pixels from the
# SVGs drawn on their pixel grids, the larger sizes from the scalable SVG, which also gives the
# window's bundled fallback icon. Run after changing an SVG and commit the results. Given a
# folder, writes there instead (packaging/icons/ and ui/resources/ beneath it).
set -euo pipefail
cd "$(dirname "$0")"
root=$(realpath "${1:-../..}")

name=io.github.viscofit.Viscofit
for size in 16 32 48 64 128 256; do
  svg=$name.svg
  [[ -e $name-$size.svg ]] && svg=$name-$size.svg
  mkdir -p "$root/packaging/icons/${size}x${size}"
  rsvg-convert --width "$size" --height "$size" "$svg" --output "$root/packaging/icons/${size}x${size}/$name.png"
done
mkdir -p "$root/ui/resources"
cp "$root/packaging/icons/256x256/$name.png" "$root/ui/resources/viscofit.png"
