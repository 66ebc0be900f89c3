#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian packages viscofit and viscofit-batch as Debian would, then unpacks them into
# a temporary root and runs the package's own tests (debian/tests) on what they installed.
# Without a folder, scripts/package.sh builds the packages twice, in two build folders, and the
# two builds must give the same bytes.
# Usage: check-package.sh [FOLDER]   (a folder that holds both packages)
set -euo pipefail
given=$(if (($# > 0)); then realpath "$1"; fi)
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check-package: $*" >&2
  exit 1
}

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
debs=${given:-$work/first}
if [[ -z $given ]]; then
  scripts/package.sh "$debs" >/dev/null
  VISCOFIT_PACKAGE_BUILD=build/package-again scripts/package.sh "$work/again" >/dev/null
  echo "== the same bytes from two builds"
  for deb in "$debs"/*.deb; do
    cmp "$deb" "$work/again/$(basename "$deb")" || {
      diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$work/again/$(basename "$deb")") >&2 || true
      fail "$(basename "$deb") differs between two builds of the same sources"
    }
  done
fi
window=$debs/viscofit_${version}_amd64.deb
batch=$debs/viscofit-batch_${version}_amd64.deb
[[ -f $window && -f $batch ]] || fail "no viscofit and viscofit-batch $version in $debs"
echo "== packages $(basename "$window") ($(stat -c %s "$window") bytes)," \
  "$(basename "$batch") ($(stat -c %s "$batch") bytes)"

for deb in "$window" "$batch"; do
  [[ $(dpkg-deb -f "$deb" Architecture Section) == $'Architecture: amd64\nSection: science' ]] ||
    fail "$(basename "$deb"): wrong architecture or section"
done
depends=$(dpkg-deb -f "$window" Depends)
for needed in fonts-ipafont-gothic libqt6widgets6 libstdc++6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "viscofit's Depends lacks $needed: $depends"
done
depends=$(dpkg-deb -f "$batch" Depends)
[[ $depends != *qt* && $depends != *font* && $depends == *libstdc++6* ]] ||
  fail "viscofit-batch must depend on no Qt and no fonts: $depends"

# Exactly these files, so that nothing of the build or the tests slips in.
id=io.github.viscofit.Viscofit
expected_window=(
  usr/bin/viscofit
  "usr/share/applications/$id.desktop"
  usr/share/doc/viscofit/changelog.Debian.gz
  usr/share/doc/viscofit/copyright
  "usr/share/icons/hicolor/128x128/apps/$id.png"
  "usr/share/icons/hicolor/16x16/apps/$id.png"
  "usr/share/icons/hicolor/256x256/apps/$id.png"
  "usr/share/icons/hicolor/32x32/apps/$id.png"
  "usr/share/icons/hicolor/48x48/apps/$id.png"
  "usr/share/icons/hicolor/64x64/apps/$id.png"
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
  usr/share/lintian/overrides/viscofit
  usr/share/man/man1/viscofit.1.gz
  "usr/share/metainfo/$id.metainfo.xml"
)
expected_batch=(
  usr/bin/viscofit-batch
  usr/share/doc/viscofit-batch/changelog.Debian.gz
  usr/share/doc/viscofit-batch/copyright
  usr/share/lintian/overrides/viscofit-batch
  usr/share/man/man1/viscofit-batch.1.gz
)
files_of() { dpkg-deb --fsys-tarfile "$1" | tar -t | sed -n 's|^\./||; /[^/]$/p' | sort; }
diff <(printf '%s\n' "${expected_window[@]}" | sort) <(files_of "$window") ||
  fail "viscofit's files differ from the expected list (< expected, > packaged)"
diff <(printf '%s\n' "${expected_batch[@]}" | sort) <(files_of "$batch") ||
  fail "viscofit-batch's files differ from the expected list (< expected, > packaged)"

root=$work/root
dpkg-deb -x "$window" "$root"
dpkg-deb -x "$batch" "$root"
bin=$root/usr/bin
metainfo=$root/usr/share/metainfo/$id.metainfo.xml

echo "== version $version everywhere"
[[ $(zcat "$root/usr/share/doc/viscofit/changelog.Debian.gz" | head -n 1) == "viscofit ($version) "* ]] ||
  fail "the changelog's newest entry is not $version"
grep -q "<release version=\"$upstream\"" "$metainfo" || fail "the metainfo has no release $upstream"
for program in viscofit viscofit-batch; do
  [[ $(timeout 10 "$bin/$program" --version) == "$program $upstream" ]] || fail "$program --version does not say $upstream"
done

echo "== desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/$id.desktop"
echo "== appstreamcli validate --pedantic"
appstreamcli validate --pedantic --no-net "$metainfo"
appstreamcli validate-tree --pedantic --no-net "$root"
homepage=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
[[ $homepage == "$(dpkg-deb -f "$window" Homepage)" ]] ||
  fail "the metainfo's home page ($homepage) and the package's ($(dpkg-deb -f "$window" Homepage)) differ"
# The same metadata once the project has a public address, which names its pages and screenshots.
cmake -S . -B "$work/address" -G Ninja -DVISCOFIT_PUBLIC_ADDRESS=https://example.org/viscofit \
  -DVISCOFIT_BUILD_TESTS=OFF -DVISCOFIT_BUILD_BENCHMARKS=OFF >/dev/null
appstreamcli validate --pedantic --no-net "$work/address/packaging/$id.metainfo.xml"
for image in $(sed -n 's|.*<image>.*/docs/\(.*\)</image>.*|\1|p' "$work/address/packaging/$id.metainfo.xml"); do
  [[ -f docs/$image ]] || fail "the metainfo shows docs/$image, which is not in the repository"
done

echo "== lintian --pedantic"
lintian --pedantic --fail-on error,warning --display-info "$window" "$batch"

echo "== manual pages"
for program in viscofit viscofit-batch; do
  packaging/man/check-page.sh "$bin/$program" "$root/usr/share/man/man1/$program.1.gz"
done

echo "== the package's tests on what it installed"
for test in batch-report window-starts; do
  PATH=$bin:$PATH "debian/tests/$test" || fail "debian/tests/$test failed"
done

echo "== package checks passed"
