#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program and starts it in the current folder, where the
# report lands unless another folder is chosen in the window.
set -euo pipefail
"$(dirname "$0")/setup-debian.sh"
# shellcheck source=scripts/as-clone-owner.sh
source "$(dirname "$0")/as-clone-owner.sh" "$@"
root=$(cd "$(dirname "$0")/.." && pwd)

(cd "$root" && cmake --preset default -DVISCOFIT_BUILD_UI=ON >/dev/null &&
  cmake --build --preset default -j "$(nproc)" --target viscofit)
exec "$root/build/default/ui/viscofit"
