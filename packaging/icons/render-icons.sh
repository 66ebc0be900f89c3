#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the icon's PNG sizes from its SVG (rsvg-convert, package librsvg2-bin), and the
# window's bundled fallback icon. Run after changing the SVG and commit the results.
set -euo pipefail
cd "$(dirname "$0")"

name=io.github.viscofit.Viscofit
for size in 16 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert --width "$size" --height "$size" "$name.svg" --output "${size}x${size}/$name.png"
done
cp "256x256/$name.png" ../../ui/resources/viscofit.png
