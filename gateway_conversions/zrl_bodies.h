// The two command bodies: one serves the four transform-building commands, the other the three
// angle-extraction commands. The commands differ only in the library routines they pass.
#ifndef ZRL_BODIES_H
#define ZRL_BODIES_H

#include "scilab_host.h"

namespace zrl {

// A constructor of libZerlane: three inputs, one 16-double Transform written.
using Constructor = int (*)(const double*, const double*, const double*, double*);
// An extraction routine of libZerlane: a Transform or Rot read, three angles written.
using Extractor = int (*)(const double*, double*, double*, double*);

// Whether a building command takes the unit text (the angle commands) or not (translation).
enum class UnitOption { kAccepted, kNone };

// Both return what the command returns to the host (host::kDone or host::kRefused).
int build_transforms(const host::Call& call, Constructor make, UnitOption unit);
int extract_angles(const host::Call& call, Extractor from_transform, Extractor from_rotation);

}  // namespace zrl

#endif  // ZRL_BODIES_H
