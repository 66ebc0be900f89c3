#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz script on a target that fails on purpose: it has to fail, keep the input and show
# the faulty frame with its file and line, which llvm-symbolizer provides. Without it the
# report holds bare addresses.
set -euo pipefail
cd "$(dirname "$0")/../.."

target=planted_fault_fuzzer
rm -f build/fuzz/artifacts/$target-*
status=0
output=$(scripts/fuzz.sh 5 $target 2>&1) || status=$?

problems=()
((status != 0)) || problems+=("the fuzz script succeeded")
grep -q "fuzzing found failures in: $target" <<<"$output" || problems+=("no failure named")
grep -Eq "in .*ReadOnePastTheEnd.* [^ ]*fuzz/PlantedFaultFuzzer\.cpp:[0-9]+" <<<"$output" ||
  problems+=("no frame with file and line")
compgen -G "build/fuzz/artifacts/$target-crash-*" >/dev/null || problems+=("no input kept")
rm -f build/fuzz/artifacts/$target-*

if ((${#problems[@]} > 0)); then
  echo "$output" >&2
  echo "symbolised-report: FAILED: $(IFS=';'; echo "${problems[*]}")" >&2
  exit 1
fi
grep -E "#[0-9]+ .* in .*ReadOnePastTheEnd" <<<"$output" | head -1
echo "symbolised-report: passed"
