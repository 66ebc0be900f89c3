#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a manual page against its program's --help: the page renders without a warning and
# lists the same options, and the same exit statuses where the help lists them.
# Usage: check-page.sh PROGRAM PAGE
set -euo pipefail
program=$1 page=$2
name=$(basename "$program")

fail() {
  echo "check-page: $*" >&2
  exit 1
}

# The first column of the option lists.
options_in_help() {
  sed -n '/^Options:/,/^$/p' | grep -E '^ +-' | sed -E 's/^ +//; s/  .*//' | grep -oE -- '--?[a-z0-9][a-z-]*' | sort
}
options_in_page() {
  sed -n '/^OPTIONS/,/^[A-Z]/p' | grep -E '^ {7}-' | sed -E 's/^ +//; s/  .*//' | grep -oE -- '--?[a-z0-9][a-z-]*' | sort
}
exit_statuses_in_help() { sed -n '/^Exit status:/,/^[^ ]/p' | grep -oE '^  [0-9]+ ' | tr -d ' '; }
exit_statuses_in_page() { sed -n '/^EXIT STATUS/,/^[A-Z]/p' | grep -oE '^ {7}[0-9]+ ' | tr -d ' '; }

warnings=$(LC_ALL=C man --warnings -l "$page" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "$name.1: $warnings"
text=$(LC_ALL=C MANWIDTH=200 man -l "$page")
help=$(timeout 10 "$program" --help)
[[ -n $(options_in_help <<<"$help") ]] || fail "$name --help lists no options"
diff <(options_in_help <<<"$help") <(options_in_page <<<"$text") ||
  fail "the options of $name --help (<) and of its manual page (>) differ"
if grep -q '^Exit status:' <<<"$help"; then
  diff <(exit_statuses_in_help <<<"$help") <(exit_statuses_in_page <<<"$text") ||
    fail "the exit statuses of $name --help (<) and of its manual page (>) differ"
fi
