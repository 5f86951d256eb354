// Reads of matrices straight from the host's value objects: arguments, and list items for
// arguments made of a hundred small matrices (a robot description). Through the scilab_* API a
// matrix costs four or five calls into the host and up to eight virtual calls inside them, for
// one sample several times a command's own work; in Scilab 6 a scilabVar is the interpreter's
// value object itself, which the host's own C++ gateways read directly, and so do these reads.
//
// They take only values they are sure of and report nothing: a caller reads whatever they
// decline again through the API (scilab_host.h), which reports what is wrong with it. The
// stand-in host of the tests defines them over its own values.
#ifndef ZRL_HOST_OBJECTS_H
#define ZRL_HOST_OBJECTS_H

#include "scilab_host.h"

namespace zrl {
namespace host {
namespace objects {

// The number of items of `var` when it is a typed list, or also a list or an mlist when `typed`
// is false; -1 for anything else, a cell and a struct among them. With `type`, also what it is:
// sci_list, sci_tlist or sci_mlist (0 for anything else).
int list_size(scilabVar var, bool typed, int* type = nullptr);

// Item `item`, counted from 1 up to list_size, of a list that list_size took.
scilabVar list_item(scilabVar list, int item);

// `var` (null for none) when it is a real matrix of doubles of two dimensions (whole); false for
// any other value.
bool read_value(scilabVar var, Matrix& matrix);

// Item `item`, counted from 1 up to list_size, of a list that list_size took, when it is a real
// matrix of doubles of two dimensions (whole); false for any other value.
bool read_matrix(scilabVar list, int item, Matrix& matrix);

// `var` (null for none) when it is a two-dimensional matrix of strings; false for any other
// value.
bool read_texts(scilabVar var, Texts& texts);

}  // namespace objects
}  // namespace host
}  // namespace zrl

#endif  // ZRL_HOST_OBJECTS_H
