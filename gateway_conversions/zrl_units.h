// Angle units of the conversion commands. The arithmetic is fixed to the last bit: the product
// with pi first, then the quotient (a precomputed pi/180 would round differently).
#ifndef ZRL_UNITS_H
#define ZRL_UNITS_H

namespace zrl {

constexpr double kPi = 3.141592653589793;  // the double nearest to pi

struct Radians {
    static double to_radians(double x) { return x; }
    static double from_radians(double a) { return a; }
};

struct Degrees {
    static double to_radians(double x) { return (kPi * x) / 180.0; }
    static double from_radians(double a) { return (180.0 * a) / kPi; }
};

}  // namespace zrl

#endif  // ZRL_UNITS_H
