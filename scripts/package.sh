#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages viscofit and viscofit-batch (with their debug symbols) from the
# source package in debian/ and puts them into the folder given (default: the caller's folder).
# dpkg-buildpackage runs in a clean copy of the clone's files in build/package/ (or the folder
# VISCOFIT_PACKAGE_BUILD names), without the tests (the test command runs them) unless
# DEB_BUILD_OPTIONS says otherwise.
set -euo pipefail
"$(dirname "$0")/setup-debian.sh"
# shellcheck source=scripts/as-clone-owner.sh
source "$(dirname "$0")/as-clone-owner.sh" "$@"
output=$(realpath "${1:-.}")
cd "$(dirname "$0")/.."

# The files git knows and those it would add, as they are now: no build folder slips in.
package=${VISCOFIT_PACKAGE_BUILD:-build/package}
source=$package/viscofit
rm -rf "$package"
mkdir -p "$source"
git ls-files -z --cached --others --exclude-standard |
  xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
  tar --null --files-from=- --create --file=- | tar --extract --file=- --directory="$source"

export DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-nocheck}
(cd "$source" && dpkg-buildpackage --build=binary --no-sign -j"$(nproc)") >"$package/build.log" 2>&1 || {
  tail -n 30 "$package/build.log" >&2
  echo "package: dpkg-buildpackage failed; the whole log is $package/build.log" >&2
  exit 1
}
mkdir -p "$output"
for file in "$package"/*.deb; do
  cp "$file" "$output/"
  echo "$output/$(basename "$file")"
done
