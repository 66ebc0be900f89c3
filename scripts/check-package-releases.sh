#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the source package of the committed HEAD in a clean root of each Debian release given
# (default: bookworm, Debian 12, and trixie, Debian 13), with its tests unless DEB_BUILD_OPTIONS
# says nocheck, and checks the result there with lintian --pedantic and appstreamcli validate
# --pedantic. Then, in a second clean
# root of the same release, installs viscofit-batch and viscofit one after the other, runs the
# package's own tests (debian/tests), removes them and checks that no file is left behind.
# Downloads the roots from Debian's mirror, so it is not part of the test command. Needs root
# and mmdebstrap. Usage: check-package-releases.sh [RELEASE...]
set -euo pipefail
cd "$(dirname "$0")/.."
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
if (($# > 0)); then releases=("$@"); else releases=(bookworm trixie); fi
[[ $(id -u) -eq 0 ]] || {
  echo "check-package-releases: needs root to make the roots" >&2
  exit 1
}
command -v mmdebstrap >/dev/null || {
  echo "check-package-releases: needs mmdebstrap (apt-get install mmdebstrap)" >&2
  exit 1
}

work=$(mktemp -d /var/tmp/viscofit-releases.XXXXXX)
trap 'rm -rf "$work"' EXIT
say() { echo "== $*"; }

# A command in ROOT, with /proc and /dev of its own namespaces, which end with it.
in_root() {
  local root=$1
  shift
  unshare --mount --pid --fork --kill-child sh -c \
    'mount -t proc proc "$0/proc" && mount --rbind /dev "$0/dev" && exec chroot "$0" "$@"' \
    "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}

# Every path in ROOT but those that only apt, dpkg and caches keep.
files_of_root() {
  (cd "$1" && find . -xdev \( -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/cache \
    -o -path ./var/log -o -path ./tmp -o -path ./proc -o -path ./dev -o -path ./root \) -prune \
    -o -print | sort)
}

# Errors and warnings fail, except the one that the lack of a public address explains: no home
# page in the metadata, which Debian 13's appstreamcli warns about and its lintian repeats.
unexplained() {
  local found
  found=$(grep -hE '^[EW]: ' "$@" | grep -vE 'url-homepage-missing|appstream-metadata-validation-failed' || true)
  [[ -z $found ]] || {
    echo "check-package-releases: errors or warnings:" >&2
    echo "$found" >&2
    return 1
  }
}

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
say "source package viscofit $version from commit $(git rev-parse --short HEAD)"
git archive --prefix="viscofit-$upstream/" HEAD -- . ':!debian' | xz -9 >"$work/viscofit_$upstream.orig.tar.xz"
git archive --prefix="viscofit-$upstream/" HEAD | tar -x -C "$work"
source_tree=viscofit-$upstream

check_release() {
  local release=$1 build=$work/$release-build target=$work/$release-install
  say "$release: build root"
  mmdebstrap --quiet --variant=buildd --include=lintian,appstream,ca-certificates \
    "$release" "$build" "$mirror" >"$work/$release-mmdebstrap.log" 2>&1 ||
    { cat "$work/$release-mmdebstrap.log" >&2; return 1; }
  mkdir "$build/src"
  cp "$work/viscofit_$upstream.orig.tar.xz" "$build/src/"
  cp -a "$work/$source_tree" "$build/src/"
  in_root "$build" apt-get update -q >"$work/$release-build-dep.log" 2>&1
  in_root "$build" apt-get build-dep -y -q "/src/$source_tree" >"$work/$release-build-dep.log" 2>&1 ||
    { tail -n 30 "$work/$release-build-dep.log" >&2; return 1; }
  say "$release: $(in_root "$build" dpkg-query -W -f='${Package}\n' | wc -l) packages in the build root;" \
    "dpkg-buildpackage (source and binary), DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS:-}"
  local started=$SECONDS
  in_root "$build" sh -c "cd /src/$source_tree &&
    DEB_BUILD_OPTIONS='${DEB_BUILD_OPTIONS:-}' dpkg-buildpackage --no-sign -j$(nproc)" \
    >"$work/$release-build.log" 2>&1 || { tail -n 60 "$work/$release-build.log" >&2; return 1; }
  grep -E '^(100% tests passed|[0-9]+% tests passed)|tests failed' "$work/$release-build.log" || true
  say "$release: built in $((SECONDS - started)) s: $(cd "$build/src" && echo *.dsc *.deb)"
  for deb in "$build"/src/viscofit{,-batch}_*.deb; do
    echo "   $(dpkg-deb -f "$deb" Package) Depends: $(dpkg-deb -f "$deb" Depends)"
  done

  say "$release: lintian --pedantic $(in_root "$build" dpkg-query -W -f='${Version}' lintian)"
  in_root "$build" lintian --pedantic --display-info --show-overrides "/src/viscofit_${version}_amd64.changes" |
    tee "$work/$release-lintian.log"
  say "$release: appstreamcli validate --pedantic $(in_root "$build" dpkg-query -W -f='${Version}' appstream)"
  dpkg-deb -x "$build"/src/viscofit_"${version}"_amd64.deb "$build/unpacked"
  in_root "$build" appstreamcli validate --pedantic --no-net \
    /unpacked/usr/share/metainfo/io.github.viscofit.Viscofit.metainfo.xml | tee "$work/$release-appstream.log" || true
  unexplained "$work/$release-lintian.log" "$work/$release-appstream.log"

  say "$release: clean root to install into"
  mmdebstrap --quiet --variant=apt "$release" "$target" "$mirror" >"$work/$release-mmdebstrap.log" 2>&1 ||
    { cat "$work/$release-mmdebstrap.log" >&2; return 1; }
  mkdir "$target/debs"
  cp "$build"/src/viscofit{,-batch}_*.deb "$target/debs/"
  cp -a "$work/$source_tree" "$target/src"
  in_root "$target" apt-get update -q >"$work/$release-install.log" 2>&1
  files_of_root "$target" >"$work/$release-before"
  local package test
  for package in viscofit-batch viscofit; do
    test=batch-report
    [[ $package == viscofit ]] && test=window-starts
    in_root "$target" apt-get install -y -q --no-install-recommends "/debs/${package}_${version}_amd64.deb" \
      >"$work/$release-install.log" 2>&1 || { tail -n 30 "$work/$release-install.log" >&2; return 1; }
    say "$release: apt-get install $package: $(grep -oE '[0-9]+ newly installed' "$work/$release-install.log")" \
      "packages; debian/tests/$test:"
    in_root "$target" sh -c "cd /src && debian/tests/$test"
    in_root "$target" apt-get purge -y -q --autoremove "$package" >"$work/$release-purge.log" 2>&1 ||
      { tail -n 30 "$work/$release-purge.log" >&2; return 1; }
    say "$release: apt-get purge --autoremove $package: $(grep -oE '[0-9]+ to remove' "$work/$release-purge.log")"
    diff "$work/$release-before" <(files_of_root "$target") ||
      { echo "check-package-releases: removing $package left these files (> left, < gone)" >&2; return 1; }
    echo "   no file left behind"
  done
  rm -rf "$build" "$target"
}

for release in "${releases[@]}"; do
  check_release "$release"
done
say "every release passed: ${releases[*]}"
