#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program and starts it in the current folder, where the
# report lands unless another folder is chosen in the window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/setup-debian.sh"
(cd "$root" && cmake --preset default -DVISCOFIT_BUILD_UI=ON >/dev/null &&
  cmake --build --preset default -j "$(nproc)" --target viscofit)
exec "$root/build/default/ui/viscofit"
