/*
 * The random starts of the numerical inverse kinematics: a splitmix64 stream seeded by the
 * caller's seed and the sample's number, so that a sample's restarts depend on nothing else.
 * Private to libVandra.
 */
#ifndef VANDRA_IK_RANDOM_JOINTS_H
#define VANDRA_IK_RANDOM_JOINTS_H

#include <cmath>
#include <cstdint>

namespace vandra {
namespace ik {

class RandomJoints {
  public:
    RandomJoints(uint64_t seed, uint64_t sample) : state_(seed) {
        state_ = next() ^ (sample * 0xD1B54A32D192ED03ULL);
    }

    // Uniform in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * 0x1p-53; }

    // Uniform within [lo, hi] where both are finite; where one is not, within the part of
    // [usual_lo, usual_hi] inside the limits, or a span of that width from the finite limit.
    double within(double lo, double hi, double usual_lo, double usual_hi) {
        double from = lo > usual_lo ? lo : usual_lo;
        double to = hi < usual_hi ? hi : usual_hi;
        if (std::isfinite(lo) && std::isfinite(hi)) {
            from = lo;
            to = hi;
        } else if (!(from <= to)) {
            const double span = usual_hi - usual_lo;
            from = std::isfinite(lo) ? lo : hi - span;
            to = std::isfinite(lo) ? lo + span : hi;
        }
        const double u = uniform();
        const double v = from * (1.0 - u) + to * u;  // no overflow for limits of any size
        return v < lo ? lo : (v > hi ? hi : v);
    }

  private:
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    uint64_t state_;
};

}  // namespace ik
}  // namespace vandra

#endif /* VANDRA_IK_RANDOM_JOINTS_H */
