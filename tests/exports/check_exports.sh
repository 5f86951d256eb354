#!/usr/bin/env bash
# Passes when a shared library defines exactly the dynamic symbols its version script exports.
#   check_exports.sh <library.so> <version-script.map>
set -euo pipefail
export LC_ALL=C
lib=$1
map=$2

expected=$(sed -n '/global:/,/local:/p' "$map" | sed 's/global://; s/local:.*//' \
  | tr ';' '\n' | tr -d ' \t' | grep -v '^$' | sort)
actual=$(nm -D --defined-only --format=posix "$lib" | awk '{print $1}' | sort)

if [[ "$expected" != "$actual" ]]; then
  echo "exports of $lib differ from $map:"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
echo "$lib exports exactly the $(echo "$expected" | wc -l) names of $(basename "$map")"
