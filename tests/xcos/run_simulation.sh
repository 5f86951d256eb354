#!/usr/bin/env bash
# Runs a simulation script in scilab-cli (after the add-on's loader) and judges it by what the
# script prints once its checks are done: it passes only if the result line
# "xcos_simulation: N passed, 0 failed" (N > 0) is there and no line begins with "FAILED".
# The exit code alone proves nothing: scilab-cli 6.1.1 may abort or hang while it frees its
# libraries after a simulation, that is after the result was printed; a fault before the result
# line, or a timeout, fails.
#   run_simulation.sh SCILAB_CLI LOADER SCRIPT TIMEOUT_SECONDS
set -uo pipefail

if [[ $# -ne 4 ]]; then
  echo "usage: $0 SCILAB_CLI LOADER SCRIPT TIMEOUT_SECONDS" >&2
  exit 2
fi
scilab=$1 loader=$2 script=$3 limit=$4

output=$(mktemp)
trap 'rm -f "$output"' EXIT

# Line-buffered output, so that a later fault of the host cannot take printed lines with it.
LC_ALL=C timeout -k 10 "$limit" stdbuf -oL -eL "$scilab" -nb -quit \
  -e "exec('$loader',-1);exec('$script',-1);" </dev/null >"$output" 2>&1
status=$?
cat "$output"
# An error message of the host may lack its final newline.
[[ -s "$output" && -n "$(tail -c 1 "$output")" ]] && echo

result=$(grep -E '^xcos_simulation: [0-9]+ passed, [0-9]+ failed$' "$output" | tail -n 1)
if [[ $status -eq 124 || $status -eq 137 ]]; then
  how="was stopped after ${limit} s (hung)"
else
  how="exited with status $status"
fi

if [[ -z "$result" ]]; then
  echo "FAIL: no result line; scilab-cli $how"
  exit 1
fi
if grep -q '^FAILED' "$output" || [[ ! "$result" =~ ^xcos_simulation:\ ([1-9][0-9]*)\ passed,\ 0\ failed$ ]]; then
  echo "FAIL: $result"
  exit 1
fi
if [[ $status -ne 0 ]]; then
  echo "note: the checks were done, then scilab-cli $how: a fault of the host at exit"
fi
echo "PASS: $result"
