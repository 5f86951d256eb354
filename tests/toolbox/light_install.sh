#!/usr/bin/env bash
# A light install: `make install` and the toolbox it lays out need only what building and running
# the toolbox needs. The build set of tools/install-deps.sh holds none of the tests' tools (the
# test set holds it and them); a fresh build in which CMake can find none of the tests' packages
# installs the whole toolbox, linking none of them, and it loads and works in scilab-cli.
#   light_install.sh SOURCE WORK SCILAB_CLI JOBS
set -uo pipefail
source=$1 work=$2 cli=$3 jobs=$4
status=0
fail() { echo "FAILED: $*"; status=1; }

build_set=$("$source/tools/install-deps.sh" --list)
test_set=$("$source/tools/install-deps.sh" --list test)
test_tools='gtest|gmock|kdl|benchmark|imagemagick|xdotool|clang|fuzzer|llvm'
if printf '%s\n' "$build_set" | grep -Eq "$test_tools"; then
  fail "the build set of install-deps.sh holds tests' tools: $(printf '%s\n' "$build_set" | grep -E "$test_tools" | tr '\n' ' ')"
fi
for p in $build_set; do
  printf '%s\n' "$test_set" | grep -qx "$p" || fail "the test set lacks the build package $p"
done
printf '%s\n' "$test_set" | grep -qx libgtest-dev || fail "the test set lacks GoogleTest"

rm -rf "$work"
mkdir -p "$work"
# Alone, as a user runs it: not as part of the make that runs the tests.
unset MAKEFLAGS MFLAGS MAKELEVEL
hidden="-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_GMock=ON"
hidden+=" -DCMAKE_DISABLE_FIND_PACKAGE_orocos_kdl=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"
if ! make -C "$source" install BUILD="$work/build" PREFIX="$work/toolbox" JOBS="$jobs" \
  CMAKE_ARGS="$hidden" >"$work/make.log" 2>&1; then
  tail -n 40 "$work/make.log"
  fail "make install without the tests' packages"
  exit 1
fi
[[ -e $work/build/tests || -e $work/build/CTestTestfile.cmake ]] && fail "the light build made the tests"
for lib in "$work"/toolbox/lib/*.so; do
  if readelf -d "$lib" | grep NEEDED | grep -Eiq 'gtest|gmock|kdl|benchmark'; then
    fail "$lib needs a test library: $(readelf -d "$lib" | grep NEEDED | tr '\n' ' ')"
  fi
done
for file in loader.sce DESCRIPTION LICENSE lib/Vandra.so macros/Vandra.sod macros/robots/lib \
  jar/scilab_en_US_help.jar doc/html/index.html demos/arm_control.zcos; do
  [[ -s $work/toolbox/$file ]] || fail "the light install lacks $file"
done

said=$(cd / && LC_ALL=C timeout -k 10 120 "$cli" -nb -quit -e \
  "exec('$work/toolbox/loader.sce', -1); rob = vandra_model('puma560'); tau = vandra(rob, zeros(1, 6), zeros(1, 6), zeros(1, 6)); mprintf('tau2 %.4f\n', tau(2));" \
  </dev/null 2>&1)
echo "$said"
printf '%s\n' "$said" | grep -Eq '^tau2 -?[0-9]+\.[0-9]{4}$' || fail "the light install does not load and compute in scilab-cli"
[[ $status -eq 0 ]] && echo "PASS: make install needs none of the tests' packages"
rm -rf "$work"
exit $status
