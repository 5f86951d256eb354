#!/usr/bin/env bash
# Runs a graphics test script in scilab-adv-cli under Xvfb with a Mesa compatibility profile
# (without it Scilab's PNG export writes 0-byte files), and judges it by its result line
# "graphics_NAME: N passed, 0 failed" (the host may fault while it exits, after the line).
# Mode "batch" runs the script with -f; mode "console" types it into the console, line by line,
# as a user would (callbacks then run while a command runs), and runs the helper DRIVER beside
# it with the display (it steers the windows). The script finds its folder in ZRL_SCRIPTS.
#   run_graphics.sh batch|console TOOLBOX SCRIPT ARTIFACTS TIMEOUT [DRIVER]
set -uo pipefail
xvfb="$(cd "$(dirname "$0")/../.." && pwd)/tools/xvfb-run-unique.sh"  # a display of its own
mode=$1 toolbox=$2 script=$3 artifacts=$4 limit=$5 driver=${6:-}
for program in xvfb-run xauth scilab-adv-cli; do
  if ! command -v "$program" >/dev/null; then
    echo "SKIPPED: $program is missing (Debian packages scilab, xvfb, xauth; tools/install-deps.sh)"
    exit 77
  fi
done
if [[ $mode == console ]]; then
  for program in xdotool import python3; do
    if ! command -v "$program" >/dev/null; then
      echo "SKIPPED: $program is missing (Debian packages xdotool, imagemagick, python3)"
      exit 77
    fi
  done
fi
name=$(basename "$script" .sce)
mkdir -p "$artifacts"
home=$(mktemp -d)
output=$(mktemp)
results=$(mktemp)
trap 'rm -rf "$home" "$output" "$results"' EXIT
# The session's result line and failures, also on disk (a hung exit may lose its output).
session="$(dirname "$0")/../session/run_scilab.sh"
ended="^graphics_$name: [0-9]+ passed, [0-9]+ failed\$"
export HOME=$home LC_ALL=C MESA_GL_VERSION_OVERRIDE=2.1 LIBGL_ALWAYS_SOFTWARE=1 \
  ZRL_TOOLBOX=$toolbox ZRL_ARTIFACTS=$artifacts ZRL_SCRIPTS=$(cd "$(dirname "$script")" && pwd)

if [[ $mode == batch ]]; then
  "$session" "$results" "$ended" timeout -k 10 "$limit" "$xvfb" \
    -s "-screen 0 1280x1024x24 +extension GLX" \
    stdbuf -oL -eL scilab-adv-cli -nb -quit -f "$script" </dev/null >"$output" 2>&1
  status=$?
else
  # The console reads the script's lines from a pipe held open until Scilab exits; the driver
  # steers the windows meanwhile.
  inner=$(mktemp)
  trap 'rm -rf "$home" "$output" "$results" "$inner"' EXIT
  cat >"$inner" <<INNER
#!/usr/bin/env bash
fifo=\$(mktemp -u)
mkfifo "\$fifo"
stdbuf -oL -eL scilab-adv-cli -nb <"\$fifo" >"$output" 2>&1 &
scilab=\$!
exec 3>"\$fifo"
rm "\$fifo"
ZRL_OUTPUT="$output" "$driver" &
cat "$script" >&3
wait \$scilab
INNER
  chmod +x "$inner"
  "$session" "$results" "$ended" timeout -k 10 "$limit" "$xvfb" \
    -s "-screen 0 1280x1024x24 +extension GLX" "$inner"
  status=$?
fi
grep -v '^Picked up _JAVA_OPTIONS' "$output" | tee "$artifacts/$name.txt"
[[ -s "$output" && -n "$(tail -c 1 "$output")" ]] && echo
result=$(grep -E "$ended" "$results" | tail -n 1)
[[ -n $result ]] && ! grep -qxF "$result" "$output" && cat "$results"
if [[ -z $result ]]; then
  [[ $status -eq 124 || $status -eq 137 ]] && echo "FAIL: stopped after $limit s"
  echo "FAIL: no result line (status $status)"
  exit 1
fi
if grep -q '^FAILED' "$results" || [[ ! $result =~ ^graphics_$name:\ [1-9][0-9]*\ passed,\ 0\ failed$ ]]; then
  echo "FAIL: $result"
  exit 1
fi
echo "PASS: $result; the pictures are in $artifacts"
