#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package as Debian would, then unpacks it into a temporary root and runs
# what it installed: viscofit-batch must write the expected report of the window's default
# data set byte for byte, and viscofit must start offscreen and keep running.
# Usage: check-package.sh [PACKAGE.deb]   (without one, scripts/package.sh builds it)
set -euo pipefail
deb=$(if (($# > 0)); then realpath "$1"; fi)
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ -z $deb ]]; then
  scripts/package.sh "$work"
  packages=("$work"/viscofit_*_amd64.deb)
  deb=${packages[0]}
fi
root=$work/root
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin
id=io.github.viscofit.Viscofit

fail() {
  echo "check-package: $*" >&2
  exit 1
}

echo "== package $(basename "$deb"), $(stat -c %s "$deb") bytes"
version=$(dpkg-deb -f "$deb" Version)
[[ $(basename "$deb") == "viscofit_${version}_amd64.deb" ]] || fail "unexpected file name $(basename "$deb")"
[[ $(dpkg-deb -f "$deb" Package Architecture Section) == $'Package: viscofit\nArchitecture: amd64\nSection: science' ]] ||
  fail "wrong package name, architecture or section"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-ipafont-gothic libqt6widgets6 libstdc++6; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || fail "Depends lacks $needed: $depends"
done

# Exactly these files, so that nothing of the build or the tests slips in.
expected_files=(
  usr/bin/viscofit
  usr/bin/viscofit-batch
  "usr/share/applications/$id.desktop"
  usr/share/doc/viscofit/changelog.gz
  usr/share/doc/viscofit/copyright
  "usr/share/icons/hicolor/128x128/apps/$id.png"
  "usr/share/icons/hicolor/16x16/apps/$id.png"
  "usr/share/icons/hicolor/256x256/apps/$id.png"
  "usr/share/icons/hicolor/32x32/apps/$id.png"
  "usr/share/icons/hicolor/48x48/apps/$id.png"
  "usr/share/icons/hicolor/64x64/apps/$id.png"
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
  usr/share/man/man1/viscofit-batch.1.gz
  usr/share/man/man1/viscofit.1.gz
  "usr/share/metainfo/$id.metainfo.xml"
)
diff <(printf '%s\n' "${expected_files[@]}" | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) ||
  fail "the package's files differ from the expected list (< expected, > packaged)"

echo "== version $version everywhere"
[[ $(zcat "$root/usr/share/doc/viscofit/changelog.gz" | head -n 1) == "viscofit ($version) "* ]] ||
  fail "the changelog's newest entry is not $version"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the metainfo has no release $version"
for program in viscofit viscofit-batch; do
  [[ $(timeout 10 "$bin/$program" --version) == "$program $version" ]] || fail "$program --version does not say $version"
done

echo "== desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/$id.desktop"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate-tree --no-net "$root"

echo "== lintian"
lintian --fail-on error,warning --display-info "$deb"

echo "== manual pages"
# The options of a help text and of a manual page: the first column of their option lists.
options_in_help() {
  sed -n '/^Options:/,/^$/p' | grep -E '^ +-' | sed -E 's/^ +//; s/  .*//' | grep -oE -- '--?[a-z][a-z-]*' | sort
}
options_in_page() {
  sed -n '/^OPTIONS/,/^[A-Z]/p' | grep -E '^ {7}-' | sed -E 's/^ +//; s/  .*//' | grep -oE -- '--?[a-z][a-z-]*' | sort
}
exit_statuses_in_help() { sed -n '/^Exit status:/,/^[^ ]/p' | grep -oE '^  [0-9]+ ' | tr -d ' '; }
exit_statuses_in_page() { sed -n '/^EXIT STATUS/,/^[A-Z]/p' | grep -oE '^ {7}[0-9]+ ' | tr -d ' '; }
for program in viscofit viscofit-batch; do
  page=$root/usr/share/man/man1/$program.1.gz
  warnings=$(LC_ALL=C man --warnings -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$program.1: $warnings"
  text=$(LC_ALL=C MANWIDTH=200 man -l "$page")
  help=$(timeout 10 "$bin/$program" --help)
  diff <(options_in_help <<<"$help") <(options_in_page <<<"$text") ||
    fail "the options of $program --help (<) and of its manual page (>) differ"
  if [[ $program == viscofit-batch ]]; then
    diff <(exit_statuses_in_help <<<"$help") <(exit_statuses_in_page <<<"$text") ||
      fail "the exit statuses of $program --help (<) and of its manual page (>) differ"
  fi
done

echo "== installed viscofit-batch on the window's default data set"
sed -nE 's/^ *\{"([^"]*)", "([^"]*)", "([^"]*)"\},$/\1\t\2\t\3/p' tests/support/DefaultDataSet.h >"$work/default.tsv"
[[ $(wc -l <"$work/default.tsv") -eq 18 ]] || fail "could not read the 18 default rows"
LC_ALL=C "$bin/viscofit-batch" -o "$work/report.txt" "$work/default.tsv"
cmp "$work/report.txt" tests/data/default-report.txt || fail "the report differs from tests/data/default-report.txt"

echo "== installed viscofit, offscreen for 3 seconds"
mkdir "$work/folder"
status=0
(cd "$work/folder" && QT_QPA_PLATFORM=offscreen timeout 3 "$bin/viscofit") || status=$?
((status == 124)) || fail "viscofit ended by itself with status $status instead of running until closed"

echo "== package checks passed"
