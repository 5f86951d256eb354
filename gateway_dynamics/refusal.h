// How the dynamics commands report a refusal of their arguments.
#ifndef VANDRA_REFUSAL_H
#define VANDRA_REFUSAL_H

namespace vandra_gw {

// Reports a refusal as a Scilab error with code 999, the text formatted in full first. Returns
// false, for `return refuse(...)`.
__attribute__((format(printf, 1, 2))) bool refuse(const char* format, ...);

}  // namespace vandra_gw

#endif  // VANDRA_REFUSAL_H
