#!/usr/bin/env bash
# libVandra's vector code stays where the processor is checked first, and nothing in it fuses a
# multiply with an add (each product must be rounded on its own):
# - no unit but the AVX2 one holds a VEX-encoded instruction (AVX and later);
# - the AVX2 unit defines no external name but its entry, so that no inline function compiled
#   for AVX2 can stand in for another unit's copy at link time;
# - the library holds no fused multiply-add (FMA3 or FMA4) at all.
# Usage: check_isa.sh LIBRARY AVX2_OBJECT OTHER_OBJECT...
set -euo pipefail
library=$1
avx2_object=$2
shift 2

mnemonics() {
  objdump -d --no-show-raw-insn "$1" |
    awk -F'\t' '$1 ~ /^ *[0-9a-f]+:$/ && NF >= 2 { split($2, word, " "); print word[1] }'
}

status=0
if [[ $(mnemonics "$avx2_object" | grep -cE '^v' || true) == 0 ]]; then
  echo "$avx2_object: no AVX instruction; is it compiled for AVX2?"
  status=1
fi
shared=$(nm -g --defined-only "$avx2_object" | grep -v 'batch_rows_avx2' || true)
if [[ -n "$shared" ]]; then
  echo "$avx2_object: external names besides its entry:"
  echo "$shared"
  status=1
fi
for object in "$@"; do
  vex=$(mnemonics "$object" | grep -E '^v' | sort -u | tr '\n' ' ' || true)
  if [[ -n "$vex" ]]; then
    echo "$object: AVX instructions outside the AVX2 unit: $vex"
    status=1
  fi
done
fused=$(mnemonics "$library" | grep -E '^vfn?m(add|sub)' | sort -u | tr '\n' ' ' || true)
if [[ -n "$fused" ]]; then
  echo "$library: fused multiply-adds: $fused"
  status=1
fi
if [[ $status == 0 ]]; then
  echo "AVX confined to $(basename "$avx2_object"); no fused multiply-add in $(basename "$library")"
fi
exit $status
