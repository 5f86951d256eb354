#!/usr/bin/env bash
# Runs a libFuzzer target of the fuzz build.
#
#   run_fuzzer.sh replay FUZZER DIR
#       runs every input file of DIR once (none: nothing to do); fails if one fails.
#   run_fuzzer.sh fuzz FUZZER CORPUS WORK FAILURES SECONDS|long
#       fuzzes for SECONDS (long: $FUZZ_SECONDS, default 300), starting from CORPUS and the inputs
#       found in WORK before; a failing input is written to FAILURES. A short run starts WORK
#       afresh; a long one keeps it and adds to CORPUS the inputs that reach new code.
set -uo pipefail

# Readable reports: sanitizer stack traces with file and line.
if ! command -v llvm-symbolizer >/dev/null && [[ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]]; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

inputs_of() {
  [[ -d "$1" ]] && find "$1" -maxdepth 1 -type f ! -name '.*' ! -name '*.md' | sort
}

replay() {
  local fuzzer=$1 dir=$2
  mapfile -t files < <(inputs_of "$dir")
  if [[ ${#files[@]} -eq 0 ]]; then
    echo "no inputs in $dir"
    return 0
  fi
  echo "replaying ${#files[@]} inputs of $dir"
  "$fuzzer" "${files[@]}" 2>&1 | grep -v -e '^Running: ' -e '^Executed .* in [0-9]* ms$'
  return "${PIPESTATUS[0]}"
}

fuzz() {
  local fuzzer=$1 corpus=$2 work=$3 failures=$4 seconds=$5 long=0
  if [[ $seconds == long ]]; then
    long=1
    seconds=${FUZZ_SECONDS:-300}
  else
    rm -rf "$work/corpus"
  fi
  local name
  name=$(basename "$fuzzer")
  mkdir -p "$work/corpus" "$failures"
  local log=$work/fuzz.log
  echo "$name: fuzzing for $seconds s (log: $log)"
  "$fuzzer" -max_total_time="$seconds" -timeout=20 -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$failures/" "$work/corpus" "$corpus" >"$log" 2>&1
  local status=$?
  grep -E '^#[0-9]+' "$log" | tail -n 1
  grep -E '^stat::' "$log"
  if [[ $status -ne 0 ]]; then
    echo "$name: FAILED (status $status); the report, and the input kept in $failures:"
    grep -v -E '^#[0-9]+' "$log" | tail -n 80
    return 1
  fi
  if [[ $long -eq 1 ]]; then
    local before after
    before=$(inputs_of "$corpus" | wc -l)
    "$fuzzer" -merge=1 -max_len=8192 "$corpus" "$work/corpus" >>"$log" 2>&1 || {
      echo "$name: merging into $corpus failed (see $log)"
      return 1
    }
    after=$(inputs_of "$corpus" | wc -l)
    echo "$name: $((after - before)) inputs that reach new code added to $corpus"
  fi
  echo "$name: no failure in $seconds s"
}

usage() {
  sed -n '2,9p' "$0" >&2
  exit 2
}

case ${1:-} in
  replay) [[ $# -eq 3 ]] || usage; replay "${@:2}" ;;
  fuzz) [[ $# -eq 6 ]] || usage; fuzz "${@:2}" ;;
  *) usage ;;
esac
