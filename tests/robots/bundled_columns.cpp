// Writes the bundled arms of arms/bundled_arms.h as Scilab code into the file argv[1], for
// bundled_numbers.tst: two variables per arm, zrl_bundled_<name>, the column that vandra_params
// gives for the arm's description (vandra_block_layout.h), and zrl_bundled_<name>_qlim, its joint
// ranges as rows [lo hi], every double in enough digits to read back to the bit.
#include <cmath>
#include <cstdio>

#include "bundled_arms.h"
#include "vandra_block_layout.h"

int main(int argc, char** argv) {
    static_assert(VANDRA_PARAMS_HEADER == 5 && VANDRA_LINK_PARAMETERS == 25,
                  "the column written below");
    FILE* out = argc == 2 ? std::fopen(argv[1], "w") : nullptr;
    if (out == nullptr) {
        std::fprintf(stderr, "usage: %s FILE (a file that can be written)\n", argv[0]);
        return 2;
    }
    for (const zrl_arms::Arm& arm : zrl_arms::bundled_arms()) {
        // n, the standard convention, the gravity, then each link's parameters.
        std::fprintf(out, "zrl_bundled_%s = [%zu; 0", arm.name.c_str(), arm.links.size());
        for (double g : arm.gravity) {
            std::fprintf(out, "; %.17g", g);
        }
        for (const zrl_arms::ArmLink& link : arm.links) {
            for (double p : zrl_arms::link_parameters(link)) {
                std::fprintf(out, "; %.17g", p);
            }
        }
        std::fprintf(out, "];\n");
        std::fprintf(out, "zrl_bundled_%s_qlim = [", arm.name.c_str());
        for (const zrl_arms::ArmLink& link : arm.links) {
            for (double v : link.qlim) {
                if (std::isinf(v)) {
                    std::fprintf(out, " %s%%inf", v < 0 ? "-" : "");
                } else {
                    std::fprintf(out, " %.17g", v);
                }
            }
            std::fprintf(out, ";");
        }
        std::fprintf(out, "];\n");
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
