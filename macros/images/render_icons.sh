#!/usr/bin/env bash
# Draws the palette icons of the ZRL_* and VANDRA_* blocks (a box with the block's label and its ports) as SVG
# and renders them to the PNG files that the build ships with the palette. Only needed when a label
# changes; needs rsvg-convert (Debian package librsvg2-bin) and the DejaVu fonts.
set -euo pipefail
cd "$(dirname "$0")"

# name, label, inputs, outputs, and a second line in small type (the robot a dynamics block
# carries, the profile of the trajectory source, when it is placed from the palette)
blocks=(
  "ZRL_ZYZ2TR|ZYZ→T|3|1"
  "ZRL_XYZ2TR|XYZ→T|3|1"
  "ZRL_RPY2TR|RPY→T|3|1"
  "ZRL_EUL2TR|EUL→T|3|1"
  "ZRL_T2ZYZ|T→ZYZ|1|3"
  "ZRL_T2RPY|T→RPY|1|3"
  "ZRL_T2EUL|T→EUL|1|3"
  "VANDRA_ID|ID|3|1|PUMA 560"
  "VANDRA_FD|FD|3|1|PUMA 560"
  "VANDRA_TRAJ|TRAJ|0|3|quintic"
  "VANDRA_ANIM|ARM|1|0|PUMA 560"
  "VANDRA_FKINE|FKINE|1|1|PUMA 560"
  "VANDRA_JACOB|JACOB|1|1|PUMA 560"
  "VANDRA_IKINE|IKINE|2|2|PUMA 560"
)

# Triangles pointing right along one side, spread evenly over the box height (y 8..56).
ports() {
  local x=$1 count=$2 i y
  for ((i = 1; i <= count; i++)); do
    y=$((8 + 48 * i / (count + 1)))
    echo "  <path d=\"M $x $((y - 4)) L $((x + 6)) $y L $x $((y + 4)) Z\" fill=\"#333\"/>"
  done
}

for entry in "${blocks[@]}"; do
  IFS='|' read -r name label inputs outputs small <<<"$entry"
  {
    echo '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
    echo '  <rect x="6" y="8" width="52" height="48" rx="3" fill="#fff" stroke="#333" stroke-width="2"/>'
    ports 0 "$inputs"
    ports 58 "$outputs"
    if [[ -z ${small:-} ]]; then
      echo "  <text x=\"32\" y=\"36\" font-family=\"DejaVu Sans\" font-weight=\"bold\" font-size=\"11\""
      echo "        text-anchor=\"middle\" fill=\"#222\">$label</text>"
    else
      echo "  <text x=\"32\" y=\"30\" font-family=\"DejaVu Sans\" font-weight=\"bold\" font-size=\"11\""
      echo "        text-anchor=\"middle\" fill=\"#222\">$label</text>"
      echo "  <text x=\"32\" y=\"45\" font-family=\"DejaVu Sans\" font-size=\"8\""
      echo "        text-anchor=\"middle\" fill=\"#222\">$small</text>"
    fi
    echo '</svg>'
  } >"$name.svg"
  rsvg-convert -w 64 -h 64 -o "$name.png" "$name.svg"
  rm "$name.svg"
done
