#!/usr/bin/env bash
# Source coverage that the committed corpora reach, from a fuzz build with ZRL_FUZZ_COVERAGE=ON:
# runs every fuzz target over its corpus and prints llvm-cov's report of the project's sources
# (the fuzz targets themselves left out).
#   coverage.sh BUILD_DIR CORPUS_ROOT     (the corpus of target NAME in CORPUS_ROOT/NAME)
set -euo pipefail
build=$1 corpora=$2
profiles=$build/coverage
rm -rf "$profiles"
mkdir -p "$profiles"

objects=()
for fuzzer in "$build"/bin/fuzz_*; do
  name=${fuzzer##*/fuzz_}
  LLVM_PROFILE_FILE="$profiles/$name-%p.profraw" "$fuzzer" -runs=0 \
    "$corpora/$name" >"$profiles/$name.log" 2>&1
  objects+=(-object "$fuzzer")
done
for lib in "$build"/lib/*.so; do
  objects+=(-object "$lib")
done
llvm-profdata-14 merge -sparse "$profiles"/*.profraw -o "$profiles/merged.profdata"
llvm-cov-14 report -instr-profile="$profiles/merged.profdata" "${objects[@]}" \
  -ignore-filename-regex='tests/|/usr/'
