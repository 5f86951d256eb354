#!/usr/bin/env bash
# Installs the Debian packages the add-on needs, only those that are missing.
#   tools/install-deps.sh          build, Scilab and the tests (urdfdom reads URDF files; Orocos
#                                  KDL and its URDF parser kdl_parser are the tests' oracle;
#                                  clang, libFuzzer and llvm-symbolizer build and run the fuzz
#                                  targets); the desktop and its display (scilab, xvfb, xauth)
#                                  build the help pages and run the desktop tests, imagemagick and
#                                  xdotool take and steer their screenshots
#   tools/install-deps.sh bench    the same, plus Google Benchmark
set -euo pipefail

packages=(cmake make g++ libgtest-dev libgmock-dev scilab-cli scilab-include scilab-full-bin
  liburdfdom-model3.0 liburdfdom-dev liborocos-kdl-dev libkdl-parser-dev scilab xvfb xauth
  imagemagick xdotool
  clang libfuzzer-14-dev libclang-rt-14-dev llvm-14)
if [[ "${1:-}" == "bench" ]]; then
  packages+=(libbenchmark-dev)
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
