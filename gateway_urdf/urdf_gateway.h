// The commands of the VandraUrdf gateway, which only the Scilab functions vandra_urdf and
// vandra_urdf_write call (their messages begin with the command's name, which those functions
// replace by their own).
//
//   [links, base, tool, names] = vdr_urdf_read(file [, root [, tip [, dh]]])
//       The chain from link `root` to link `tip` of a URDF file ("" or absent: the tree's root,
//       its one leaf) in DH convention dh (0 standard, 1 modified, the default). links: n x 27,
//       row k the 25 link parameters of link k and its lower and upper joint limit; base, tool:
//       4 x 4; names: a column of 3 + 2 n texts, the robot's name, the root, the tip, the n
//       moving joints and the n links they move.
//   text = vdr_urdf_write(links, dh, base, tool [, name])
//       The URDF document of such a robot as one text (lines ended by newlines).
#ifndef VANDRA_URDF_GATEWAY_H
#define VANDRA_URDF_GATEWAY_H

#include "scilab_host.h"

ZRL_COMMAND(vdr_urdf_read);
ZRL_COMMAND(vdr_urdf_write);

// The gateway entry: registers the command of the name asked for.
ZRL_GATEWAY_API int VandraUrdf(wchar_t* name);

#endif  // VANDRA_URDF_GATEWAY_H
