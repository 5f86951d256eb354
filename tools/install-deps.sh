#!/usr/bin/env bash
# Installs the Debian packages the add-on needs, only those that are missing.
#   tools/install-deps.sh            what building, installing and running the toolbox needs:
#                                    CMake, make, g++, Scilab (scilab-cli, its headers, and
#                                    scilab-full-bin for the Xcos blocks), urdfdom and pkg-config (read URDF
#                                    files), and the desktop scilab with xvfb and xauth, in which
#                                    the build makes the help pages and the demo diagram (make
#                                    build, make install, make demo, make atoms)
#   tools/install-deps.sh test       the same, plus the tests' tools (make test): GoogleTest,
#                                    Orocos KDL and its URDF parser kdl_parser (the tests'
#                                    oracles), imagemagick and xdotool (the desktop tests'
#                                    screenshots), clang, libFuzzer and LLVM's tools (the fuzz
#                                    targets)
#   tools/install-deps.sh bench      the tests' set, plus Google Benchmark (make bench)
#   tools/install-deps.sh --list [SET]   prints the packages of SET (default: the build set),
#                                    one a line, and installs nothing
set -euo pipefail

build_packages=(cmake make g++ pkg-config scilab-cli scilab-include scilab-full-bin liburdfdom-dev
  liburdfdom-model3.0 scilab xvfb xauth)
test_packages=(libgtest-dev libgmock-dev liborocos-kdl-dev libkdl-parser-dev imagemagick xdotool
  clang libfuzzer-14-dev libclang-rt-14-dev llvm-14)
bench_packages=(libbenchmark-dev)

list=0
if [[ "${1:-}" == "--list" ]]; then
  list=1
  shift
fi
case "${1:-build}" in
  build) packages=("${build_packages[@]}") ;;
  test) packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  bench) packages=("${build_packages[@]}" "${test_packages[@]}" "${bench_packages[@]}") ;;
  *) echo "usage: tools/install-deps.sh [--list] [build|test|bench]" >&2; exit 2 ;;
esac
if [[ $list -eq 1 ]]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "run as root or install sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
