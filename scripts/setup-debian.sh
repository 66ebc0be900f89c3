#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages the build, the tests, the program and its Debian package need,
# and generates the locales of the decimal-separator tests. Quick and silent when everything is
# present. Each step that does something prints one line; what apt and localedef say goes to
# build/setup.log. Without root, it says what to type instead of installing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
log=$root/build/setup.log

packages=(
  g++ clang clang-format llvm libclang-rt-14-dev cmake ninja-build git
  googletest libgtest-dev libbenchmark-dev libeigen3-dev python3-scipy
  qt6-base-dev qt6-base-dev-tools libqt6gui6 qt6-qpa-plugins
  fonts-ipafont-gothic fonts-urw-base35 xvfb xdotool x11-apps x11-utils openbox xclip locales
  dpkg-dev debhelper file lintian desktop-file-utils appstream man-db librsvg2-bin
  g++-mingw-w64-x86-64-posix wine64
)
# A comma, and a separator of more than one byte.
test_locales=(de_DE ps_AF)

say() { echo "setup: $*"; }

# The command as the user types it to run it as root.
as_root() {
  if command -v sudo >/dev/null; then
    echo "sudo $*"
  else
    echo "su -c '$*'"
  fi
}

elapsed() {
  local seconds=$((SECONDS - $1))
  if ((seconds < 60)); then
    echo "$seconds s"
  else
    echo "$((seconds / 60)) min $((seconds % 60)) s"
  fi
}

# The log belongs to the clone's owner, also when root writes it.
start_log() {
  [[ -n ${log_started:-} ]] && return
  if [[ ! -d $root/build ]]; then
    mkdir "$root/build"
    chown --reference="$root" "$root/build"
  fi
  : >"$log"
  chown --reference="$root" "$log"
  log_started=1
}

fail() {
  echo
  say "$1 failed; the last lines of $(realpath --relative-to="$PWD" "$log"):" >&2
  tail -n 12 "$log" | sed 's/^/    /' >&2
  exit 1
}

installed_count() { dpkg-query -W -f='${Status}\n' | grep -c ' installed$'; }

mapfile -t installed < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
  awk '$NF == "installed" { print $1 }')
missing=()
for package in "${packages[@]}"; do
  [[ " ${installed[*]} " == *" $package "* ]] || missing+=("$package")
done

setup_script=$(realpath --relative-to="$PWD" "$root/scripts/setup-debian.sh")
[[ $setup_script == */* ]] || setup_script=./$setup_script
setup_as_root=$(as_root "$setup_script")

if ((${#missing[@]} > 0)); then
  if [[ $(id -u) -ne 0 ]]; then
    say "${#missing[@]} Debian packages are missing: ${missing[*]}" >&2
    say "install them by typing" >&2
    echo "    $setup_as_root" >&2
    say "(or only the packages: $(as_root apt-get install --no-install-recommends "${missing[*]}"))" >&2
    say "then run this command again" >&2
    exit 1
  fi
  start_log
  started=$SECONDS
  before=$(installed_count)
  echo -n "setup: installing ${missing[*]} ..."
  export DEBIAN_FRONTEND=noninteractive
  apt-get update >>"$log" 2>&1 </dev/null || fail "apt-get update"
  apt-get install -y --no-install-recommends "${missing[@]}" >>"$log" 2>&1 </dev/null ||
    fail "installing the packages"
  echo " done, $(($(installed_count) - before)) packages with dependencies, in $(elapsed "$started")"
fi

generated=()
unavailable=()
started=$SECONDS
for locale in "${test_locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "$locale\.utf-\?8" && continue
  if [[ $(id -u) -eq 0 ]]; then
    start_log
    if localedef -i "$locale" -f UTF-8 "$locale.UTF-8" >>"$log" 2>&1; then
      generated+=("$locale.UTF-8")
      continue
    fi
  fi
  unavailable+=("$locale.UTF-8")
done
((${#generated[@]} == 0)) || say "generated the locales ${generated[*]} in $(elapsed "$started")"
if ((${#unavailable[@]} > 0)); then
  say "warning: missing test locales ${unavailable[*]}: the decimal-separator tests that need them" \
    "will be skipped" >&2
  if [[ $(id -u) -eq 0 ]]; then
    say "localedef could not make them; see $(realpath --relative-to="$PWD" "$log")" >&2
  else
    say "to generate them, type: $setup_as_root" >&2
  fi
fi
