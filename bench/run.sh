#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them, printing four tables:
#   1. library level: Google Benchmark over libZerlane and libVandra (medians of the repetitions);
#   2. inverse kinematics: libVandra's solvers side by side with Orocos KDL's (bench_ik.cpp);
#   3. Scilab level: one scilab-cli process that times the commands against pure-Scilab versions,
#      the floor of the conversions and Orocos KDL, after checking that all agree; then another
#      for the derivatives of the dynamics and the regressor (bench/derivatives.sce);
#   4. graphics: one frame of the six-axis arm moved in place, in scilab-adv-cli under Xvfb
#      (skipped without xvfb-run and scilab-adv-cli).
# Usage: bench/run.sh [BUILD_DIR]          (default: build-bench in the project root)
# Environment: ZRL_BENCH_REPS      repetitions of every measurement, of which medians are shown
#                                  (default 7; at least 5 for published tables);
#              ZRL_BENCH_STRICT=1  exit non-zero when a performance target is missed (a failed
#                                  result check always does).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-bench}")
reps=${ZRL_BENCH_REPS:-7}

log="$build/bench-build.log"
mkdir -p "$build"
echo "building in $build (Release; log: $log)"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZRL_BUILD_BENCHMARKS=ON \
         -DZRL_BUILD_TESTS=OFF && cmake --build "$build" -j "$(nproc)"; } >"$log" 2>&1; then
  tail -n 40 "$log"
  exit 1
fi

echo
echo "machine: $(LC_ALL=C lscpu | sed -n 's/^Model name: *//p'), $(nproc) CPUs," \
  "$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo 'no git')"
echo
"$build/bin/zrl_bench_lib" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2
echo
# Inverse kinematics against KDL's solvers (exit 2: a target missed, 1: a result check failed).
ik_status=0
"$build/bin/zrl_bench_ik" || ik_status=$?
if [[ $ik_status == 1 ]]; then echo "the inverse-kinematics benchmark failed"; exit 1; fi
echo

# The Scilab-level scripts, each in a process of its own: the commands of the core, then the
# derivatives of the dynamics and the regressor.
missed=0
for script in bench_scilab.sce derivatives.sce; do
  status=0
  LC_ALL=C timeout 1200 scilab-cli -nb -quit -e \
    "zrl_bench_build = '$build'; zrl_bench_reps = $reps; exec('$root/bench/$script', -1);" ||
    status=$?
  case $status in
    0) ;;
    2) echo "some performance targets were missed in this run (see above)"; missed=1 ;;
    *) echo "the Scilab-level benchmark $script failed (exit $status)"; exit "$status" ;;
  esac
  echo
done

# One frame of the arm drawn in place, in the Java mode under Xvfb with Mesa's software renderer.
graphics=0
if command -v xvfb-run >/dev/null && command -v scilab-adv-cli >/dev/null; then
  out=$(mktemp)
  home=$(mktemp -d)
  HOME=$home LC_ALL=C MESA_GL_VERSION_OVERRIDE=2.1 LIBGL_ALWAYS_SOFTWARE=1 timeout 600 \
    "$root/tools/xvfb-run-unique.sh" -s "-screen 0 1280x1024x24 +extension GLX" scilab-adv-cli -nb -quit -e \
    "zrl_bench_build = '$build'; zrl_bench_reps = $reps; exec('$root/bench/bench_graphics.sce', -1);" \
    </dev/null >"$out" 2>&1 || graphics=$?
  grep -v '^Picked up _JAVA_OPTIONS' "$out" || true
  rm -rf "$out" "$home"
else
  echo "graphics benchmark skipped: it needs xvfb-run and scilab-adv-cli (tools/install-deps.sh)"
fi
case $graphics in
  0) ;;
  2) echo "the graphics target was missed in this run (see above)"; missed=1 ;;
  *) echo "the graphics benchmark failed (exit $graphics)"; exit "$graphics" ;;
esac
if [[ $ik_status == 2 ]]; then
  echo "some inverse-kinematics targets were missed in this run (see above)"
  missed=1
fi
if [[ $missed == 1 && "${ZRL_BENCH_STRICT:-0}" == 1 ]]; then exit 2; fi
