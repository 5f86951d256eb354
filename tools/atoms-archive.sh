#!/usr/bin/env bash
# Packs an installed toolbox folder (make install PREFIX=...) into an archive that ATOMS installs
# from a file, offline: atomsInstall("<archive>", "user"). Prints the archive's path.
#   tools/atoms-archive.sh TOOLBOX_FOLDER OUTPUT_FOLDER
set -euo pipefail
toolbox=$1 out=$2
name=$(sed -n 's/^Toolbox: *//p' "$toolbox/DESCRIPTION")
version=$(sed -n 's/^Version: *//p' "$toolbox/DESCRIPTION")
[[ -n $name && -n $version ]] || { echo "no Toolbox or Version in $toolbox/DESCRIPTION" >&2; exit 1; }
mkdir -p "$out"
archive="$(cd "$out" && pwd)/${name}_${version}.bin.x64.linux.tar.gz"
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
# ATOMS takes the archive's one top folder as the toolbox.
cp -R "$toolbox" "$staging/$name"
(cd "$staging" && cmake -E tar czf "$archive" "$name")
echo "$archive"
