#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails on any C++ file of the repository that clang-format (version 14, as in Debian 12)
# would change under .clang-format, and names the lines.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror; then
  echo "check-format: the files above differ from .clang-format; clang-format -i FILE... formats them" >&2
  exit 1
fi
