#!/usr/bin/env bash
# xvfb-run with a display number of its own: takes xvfb-run's arguments (-a is dropped) and runs
# xvfb-run -n N with a number N that no other caller of this script holds. xvfb-run -a alone
# checks for a free number and then starts its server; two started together pick the same
# number, one server fails, and its client talks to the other's server until that one exits.
# Here a number is held by a lock on /tmp/zrl-xvfb-N.lock for as long as the server and its
# client live (the lock goes with the last process holding it, even one that is killed).
set -uo pipefail
args=()
for arg in "$@"; do
  [[ "$arg" == "-a" || "$arg" == "--auto-servernum" ]] || args+=("$arg")
done
start=$((100 + RANDOM % 400))
for ((i = 0; i < 400; i++)); do
  n=$((100 + (start - 100 + i) % 400))
  [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
  exec 9>"/tmp/zrl-xvfb-$n.lock" || continue
  if flock -n 9; then
    # The lock was free, but a server not started by this script may have taken the number
    # in the meantime.
    [[ -e /tmp/.X$n-lock ]] && { exec 9>&-; continue; }
    exec xvfb-run -n "$n" "${args[@]}"
  fi
  exec 9>&-
done
echo "xvfb-run-unique.sh: no free display number between 100 and 499" >&2
exit 1
