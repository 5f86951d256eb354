#!/usr/bin/env bash
# Runs the examples of one help page (run_examples.sce) in scilab-cli, or, when the page needs
# Scilab's Java mode (an example draws, say), in scilab-adv-cli under Xvfb. Passes only on the
# result line "help_examples NAME: N passed", read from the session's result file
# (tests/session/run_scilab.sh): the host may fault or hang while it exits, after the line.
#   run_examples.sh PAGE LOADER TIMEOUT SCILAB_CLI [SCILAB_ADV_CLI XVFB_RUN]
set -uo pipefail
if [[ $# -ne 4 && $# -ne 6 ]]; then
  echo "usage: $0 PAGE LOADER TIMEOUT SCILAB_CLI [SCILAB_ADV_CLI XVFB_RUN]" >&2
  exit 2
fi
page=$1 loader=$2 limit=$3 cli=$4 adv=${5:-} xvfb=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
runner=$here/run_examples.sce
name=$(basename "$page" .xml)
output=$(mktemp)
results=$(mktemp)
home=$(mktemp -d)  # Scilab's settings of its own, beside the other pages' sessions
trap 'rm -rf "$output" "$results" "$home"' EXIT
script="zrl_page='$page';zrl_loader='$loader';exec('$runner',-1);"
ended="^(help_examples $name: [0-9]+ passed|FAILED |.*it needs Scilab's Java mode$)"

run() {
  HOME=$home LC_ALL=C "$here/../session/run_scilab.sh" "$results" "$ended" \
    timeout -k 10 "$limit" stdbuf -oL -eL "$@" -nb -quit -e "$script" </dev/null >"$output" 2>&1
  status=$?
  grep -v '^Picked up _JAVA_OPTIONS' "$output"
  [[ -s "$output" && -n "$(tail -c 1 "$output")" ]] && echo
  # The result lines that the session's output lost in a hung exit.
  local last
  last=$(tail -n 1 "$results" 2>/dev/null)
  [[ -n $last ]] && ! grep -qxF "$last" "$output" && cat "$results"
}

run "$cli"
if [[ $status -eq 75 ]] || grep -q "it needs Scilab's Java mode$" "$results"; then
  if [[ -z "$adv" ]]; then
    echo "SKIPPED: the examples of $name need scilab-adv-cli and xvfb-run (tools/install-deps.sh)"
    exit 77
  fi
  echo "repeating in scilab-adv-cli"
  export MESA_GL_VERSION_OVERRIDE=2.1 LIBGL_ALWAYS_SOFTWARE=1
  run "$xvfb" -a -s "-screen 0 1280x1024x24 +extension GLX" "$adv"
fi
if grep -qE "^help_examples $name: [0-9]+ passed$" "$results"; then
  [[ $status -ne 0 ]] && echo "note: Scilab exited with status $status after the examples passed"
  exit 0
fi
[[ $status -eq 124 || $status -eq 137 ]] && echo "FAIL: stopped after $limit s"
echo "FAIL: no result line for $name (status $status)"
exit 1
