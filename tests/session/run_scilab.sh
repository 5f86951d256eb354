#!/usr/bin/env bash
# Runs a Scilab session, the command given (with its own timeout), whose script writes its
# result lines into the file ZRL_RESULT_FILE (results.sce), and returns when the session has
# exited, or GRACE seconds after the file holds a line matching PATTERN: Scilab 6.1.1 at times
# hangs in its exit, after the script has ended (its exit handlers join a Tcl thread that never
# wakes), with its last output still unwritten. Its Scilab processes are then stopped, and the
# caller judges the session by the file.
#   run_scilab.sh RESULT_FILE PATTERN command...
# Exit status: the command's, or 0 when it was stopped after writing its results.
set -uo pipefail
result=$1 pattern=$2
shift 2
grace=${ZRL_EXIT_GRACE:-20}
rm -f "$result"
export ZRL_RESULT_FILE=$result
setsid "$@" &
session=$!
# The session runs in a process group of its own: stopping this script stops it too.
trap 'kill -KILL -- -"$session" 2>/dev/null; exit 130' INT TERM
written=
while kill -0 "$session" 2>/dev/null; do
  if [[ -z $written ]] && [[ -f $result ]] && grep -qE "$pattern" "$result"; then
    written=$SECONDS
  fi
  if [[ -n $written ]] && ((SECONDS - written >= grace)); then
    echo "note: Scilab had not exited $grace s after its results; stopped" >&2
    pkill -KILL -s "$session" -x scilab-bin
    { wait "$session"; } 2>/dev/null
    exit 0
  fi
  sleep 0.25
done
wait "$session"
