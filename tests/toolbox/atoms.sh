#!/usr/bin/env bash
# ATOMS on the installed toolbox: packs it (tools/atoms-archive.sh), then runs atoms.tst twice in
# scilab-cli with a home folder of its own, once to install, load and unload, once to remove. No
# network: ATOMS is set offline, and any proxy it might use points nowhere.
#   atoms.sh SCILAB_CLI TOOLBOX OUTPUT_FOLDER
set -euo pipefail
cli=$1 toolbox=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out"
archive=$("$here/../../tools/atoms-archive.sh" "$toolbox" "$out")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
for phase in install remove; do
  HOME=$home LC_ALL=C http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 \
    ZRL_ATOMS_PHASE=$phase ZRL_ATOMS_ARCHIVE=$archive \
    timeout -k 10 120 "$cli" -nb -quit -e "exec('$here/atoms.tst',-1);" </dev/null
done
