#!/usr/bin/env bash
# Runs a session script (session.sce, messages.sce) on the installed toolbox in one of Scilab's
# Java modes, under Xvfb, with a home folder of its own (Scilab keeps its palette and help
# settings there), and judges it by the result line "desktop_session: N passed, 0 failed" that
# the script writes: the host may fault while it exits.
#   run_session.sh adv     SCRIPT TOOLBOX HELP_SOURCE ARTIFACTS TIMEOUT   scilab-adv-cli
#   run_session.sh desktop SCRIPT TOOLBOX HELP_SOURCE ARTIFACTS TIMEOUT   the desktop (scilab),
#       with the screenshots the script asks for kept in ARTIFACTS
# Exits 77 (skipped) with a message when the display packages are missing.
set -uo pipefail
xvfb="$(cd "$(dirname "$0")/../.." && pwd)/tools/xvfb-run-unique.sh"  # a display of its own
mode=$1 script=$2 toolbox=$3 help_source=$4 artifacts=$5 limit=$6
here=$(cd "$(dirname "$0")" && pwd)

needed=(xvfb-run Xvfb xauth)
if [[ $mode == adv ]]; then
  needed+=(scilab-adv-cli)
else
  needed+=(scilab import xdotool)
fi
for program in "${needed[@]}"; do
  if ! command -v "$program" >/dev/null; then
    echo "SKIPPED: $program is missing (Debian packages scilab, xvfb, xauth, imagemagick," \
      "xdotool; tools/install-deps.sh installs them)"
    exit 77
  fi
done

rm -rf "$artifacts"
mkdir -p "$artifacts/signals"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home LC_ALL=C MESA_GL_VERSION_OVERRIDE=2.1 LIBGL_ALWAYS_SOFTWARE=1
export ZRL_TOOLBOX=$toolbox ZRL_HELP_SOURCE=$help_source ZRL_RESULTS=$artifacts/results.txt
result_line='^desktop_session: [1-9][0-9]* passed, [0-9]+ failed$'

# The session's results are judged from its file: a hung exit may lose its console output.
session="$here/../session/run_scilab.sh"
if [[ $mode == adv ]]; then
  "$session" "$ZRL_RESULTS" "$result_line" \
    timeout -k 10 "$limit" "$xvfb" -s "-screen 0 1280x1024x24 +extension GLX" \
    scilab-adv-cli -nb -quit -f "$script" </dev/null >"$artifacts/console.txt" 2>&1
  status=$?
else
  export ZRL_SIGNALS=$artifacts/signals
  "$session" "$ZRL_RESULTS" "$result_line" \
    timeout -k 10 "$limit" "$xvfb" -s "-screen 0 1600x1000x24 +extension GLX" \
    "$here/desktop_driver.sh" "$script" "$artifacts" "$limit" \
    </dev/null >"$artifacts/console.txt" 2>&1
  status=$?
fi

grep -v '^Picked up _JAVA_OPTIONS' "$artifacts/console.txt"
[[ -f $ZRL_RESULTS ]] && cat "$ZRL_RESULTS"
if [[ ! -f $ZRL_RESULTS ]] || ! grep -qE "$result_line" "$ZRL_RESULTS"; then
  echo "FAIL: no result line (status $status)"
  exit 1
fi
if grep -q '^FAILED' "$ZRL_RESULTS" || ! grep -qE '^desktop_session: [0-9]+ passed, 0 failed$' "$ZRL_RESULTS"; then
  echo "FAIL: $(tail -n 1 "$ZRL_RESULTS")"
  exit 1
fi
[[ $mode == desktop ]] && echo "screenshots: $(ls "$artifacts"/*.png 2>/dev/null | tr '\n' ' ')"
echo "PASS: $(tail -n 1 "$ZRL_RESULTS")"
