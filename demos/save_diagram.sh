#!/usr/bin/env bash
# Builds a demo diagram (the function FUNCTION of the script BUILDER, such as
# zrl_arm_control_diagram of arm_control_diagram.sce) with the toolbox of the build loaded and
# saves it as a .zcos file, which needs Xcos's Java side: scilab-adv-cli under Xvfb. The file is
# read back and compared with the diagram before it is kept; fails unless all of that worked (the
# host may fault while it exits, after the work is done).
#   save_diagram.sh XVFB_RUN SCILAB_ADV_CLI TOOLBOX BUILDER FUNCTION OUTPUT
set -uo pipefail
xvfb=$1 adv=$2 toolbox=$3 builder=$4 function=$5 output=$6
name=$(basename "$output")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/save.sce" <<SCILAB
exec("$toolbox/loader.sce", -1);
loadXcosLibs();
loadScicos();
exec("$builder", -1);
scs_m = $function();
saved = scs_m;
xcosDiagramToScilab("$work/$name", scs_m);
clear scs_m;
if ~importXcosDiagram("$work/$name") then
    error("the saved diagram cannot be read back");
end
if size(scs_m.objs) <> size(saved.objs) | or(scs_m.props.context <> saved.props.context) then
    error("the saved diagram differs from the one built");
end
for k = 1:size(saved.objs)
    if typeof(saved.objs(k)) == "Block" then
        if scs_m.objs(k).gui <> saved.objs(k).gui | ..
            or(scs_m.objs(k).graphics.exprs <> saved.objs(k).graphics.exprs) then
            error(msprintf("block %d of the saved diagram differs from the one built", k));
        end
    end
end
mputl("saved", "$work/done");
SCILAB
HOME=$work LC_ALL=C timeout -k 10 600 "$xvfb" -a "$adv" -nb -quit -f "$work/save.sce" \
  </dev/null >"$work/log" 2>&1
status=$?
if [[ ! -f "$work/done" || ! -s "$work/$name" ]]; then
  grep -v '^Picked up _JAVA_OPTIONS' "$work/log"
  echo "The demo diagram $name was not saved (scilab-adv-cli exited with status $status)" >&2
  exit 1
fi
mkdir -p "$(dirname "$output")"
cp "$work/$name" "$output"
