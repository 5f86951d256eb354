#!/usr/bin/env bash
# Runs export_figures.sce in scilab-adv-cli under Xvfb with a Mesa compatibility profile (without
# it Scilab's PNG export writes 0-byte files), and judges it by its result line
# "demo_figures: N passed, 0 failed", also written to the session's result file: the host may
# fault or hang while it exits (tests/session/run_scilab.sh).
#   run_export.sh TOOLBOX ARTIFACTS TIMEOUT
set -uo pipefail
xvfb="$(cd "$(dirname "$0")/../.." && pwd)/tools/xvfb-run-unique.sh"  # a display of its own
toolbox=$1 artifacts=$2 limit=$3
for program in xvfb-run xauth scilab-adv-cli; do
  if ! command -v "$program" >/dev/null; then
    echo "SKIPPED: $program is missing (Debian packages scilab, xvfb, xauth; tools/install-deps.sh)"
    exit 77
  fi
done
rm -rf "$artifacts"
mkdir -p "$artifacts"
home=$(mktemp -d)
results=$artifacts/results.txt
ended='^demo_figures: [0-9]+ passed, [0-9]+ failed$'
trap 'rm -rf "$home"' EXIT
HOME=$home LC_ALL=C MESA_GL_VERSION_OVERRIDE=2.1 LIBGL_ALWAYS_SOFTWARE=1 \
  ZRL_TOOLBOX=$toolbox ZRL_ARTIFACTS=$artifacts \
  "$(dirname "$0")/../session/run_scilab.sh" "$results" "$ended" \
  timeout -k 10 "$limit" "$xvfb" -s "-screen 0 1280x1024x24 +extension GLX" \
  scilab-adv-cli -nb -quit -f "$(dirname "$0")/export_figures.sce" </dev/null \
  >"$artifacts/console.txt" 2>&1
status=$?
grep -v '^Picked up _JAVA_OPTIONS' "$artifacts/console.txt"
result=$(grep -E "$ended" "$results" 2>/dev/null | tail -n 1)
[[ -n $result ]] && ! grep -qxF "$result" "$artifacts/console.txt" && cat "$results"
if [[ -z $result ]]; then
  echo "FAIL: no result line (status $status)"
  exit 1
fi
if grep -q '^FAILED' "$results" || [[ ! $result =~ ^demo_figures:\ [1-9][0-9]*\ passed,\ 0\ failed$ ]]; then
  echo "FAIL: $result"
  exit 1
fi
echo "PASS: $result; the pictures are in $artifacts"
