#!/usr/bin/env bash
# Installs the toolbox from a build tree, moves the installed folder elsewhere (the toolbox must not
# depend on where it was installed), and checks the layout of the moved folder. Both paths have
# spaces in them.
#   install.sh BUILD DEST WITH_HELP(0|1)
set -euo pipefail
build=$1 dest=$2 with_help=$3
parent=$(dirname "$dest")
staging="$parent/installed first here/zerlane_vandra"
rm -rf "$parent"
cmake --install "$build" --prefix "$staging" >/dev/null
mkdir -p "$parent"
mv "$staging" "$dest"
rmdir "$parent/installed first here"

expected=(loader.sce unloader.sce DESCRIPTION etc/zerlane_vandra.start etc/zerlane_vandra.quit
  etc/zerlane_vandra.parts.sce lib/libZerlane.so lib/Zerlane.so lib/libVandra.so lib/Vandra.so
  lib/Unregister.so macros/lib macros/ZRL_RPY2TR.bin macros/ZRL_RPY2TR.sci macros/Zerlane.sod
  demos/zerlane_vandra.dem.gateway.sce demos/joint_torques.dem.sce demos/gimbal_lock.dem.sce
  demos/demo.sce)
for block in ZRL_ZYZ2TR ZRL_XYZ2TR ZRL_RPY2TR ZRL_EUL2TR ZRL_T2ZYZ ZRL_T2RPY ZRL_T2EUL VANDRA_ID \
  VANDRA_FD; do
  expected+=("images/png/$block.png")
done
expected+=(macros/Vandra.sod macros/VANDRA_ID.bin demos/arm_control.dem.sce
  demos/arm_control_diagram.sce)
expected+=(lib/libVandraUrdf.so lib/VandraUrdf.so examples/ur5.urdf macros/urdf/lib
  macros/urdf/vandra_urdf.bin demos/urdf_arm.dem.sce)
[[ $with_help == 1 ]] && expected+=(jar/scilab_en_US_help.jar doc/html/index.html)
# The saved demo diagram, where the build could save it (Xcos's Java side under Xvfb).
[[ -f $build/demos/arm_control.zcos ]] && expected+=(demos/arm_control.zcos)
status=0
for file in "${expected[@]}"; do
  if [[ ! -s "$dest/$file" ]]; then
    echo "FAILED: the installed toolbox lacks $file"
    status=1
  fi
done
if find "$dest" -name CMakeFiles -o -name '*.cmake' -o -name Makefile | grep -q .; then
  echo "FAILED: build files were installed:"; find "$dest" -name CMakeFiles -o -name '*.cmake'
  status=1
fi
grep -qx "Toolbox: zerlane_vandra" "$dest/DESCRIPTION" || { echo "FAILED: DESCRIPTION"; status=1; }
# The libraries find each other beside themselves, never in the build tree.
for lib in "$dest"/lib/*.so; do
  if readelf -d "$lib" | grep -E 'RPATH|RUNPATH' | grep -v '\[\$ORIGIN\]' | grep -q .; then
    echo "FAILED: $lib has a search path other than \$ORIGIN:"; readelf -d "$lib" | grep PATH
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "installed and moved to $dest: layout ok"
exit $status
