// Writes Orocos KDL's values for URDF chains as Scilab code into the file argv[1], for
// import.tst: per chain, the file, the root and tip to give vandra_urdf ("" for its
// defaults), joint states, and what kdl_parser's tree and KDL's solvers give for them: the tip
// pose in the root's frame, the inverse dynamics (no friction) and the mass matrix, with gravity
// along -z of the root link. Every double in enough digits to read back to the bit.
#include <kdl/frames.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "kdl_oracle.h"

namespace {

struct Chain {
    std::string file;
    const char* root;  // as vandra_urdf takes it, "" for the default
    const char* tip;
    const char* kdl_root;  // the link it stands for
    const char* kdl_tip;
};

std::vector<Chain> chains() {
    const std::string fixtures = ZRL_URDF_FIXTURES "/";
    return {
        {ZRL_URDF_EXAMPLES "/ur5.urdf", "", "", "base_link", "flange"},
        {fixtures + "general_axes.urdf", "", "", "base", "l6"},
        {fixtures + "parallel_intersecting.urdf", "", "", "base", "l8"},
        {fixtures + "prismatic.urdf", "", "", "base", "finger"},
        {fixtures + "fixed_joints.urdf", "", "tool0", "world", "tool0"},
        {fixtures + "fixed_joints.urdf", "base_link", "flange", "base_link", "flange"},
        {fixtures + "fixed_joints.urdf", "l1", "l3", "l1", "l3"},
        {fixtures + "tree.urdf", "", "left_hand", "base", "left_hand"},
        {fixtures + "tree.urdf", "torso", "right_hand", "torso", "right_hand"},
        {fixtures + "tree.urdf", "", "lidar", "base", "lidar"},
    };
}

constexpr int kSamples = 3;

// A matrix as a Scilab literal, after the field name it fills.
void write_matrix(FILE* out, const char* name, int rows, int cols,
                  const std::vector<double>& column_major) {
    std::fprintf(out, ", ..\n    \"%s\", [", name);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            std::fprintf(out, "%s%.17g", c == 0 ? "" : " ", column_major[r + c * rows]);
        }
        std::fprintf(out, "%s", r + 1 < rows ? "; " : "");
    }
    std::fprintf(out, "]");
}

// One row per sample, as vandra takes joint data.
std::vector<double> sample_rows(const std::vector<Joints>& samples) {
    const int n = static_cast<int>(samples[0].size());
    std::vector<double> out(kSamples * n);
    for (int s = 0; s < kSamples; ++s) {
        for (int i = 0; i < n; ++i) {
            out[s + kSamples * i] = samples[s][i];
        }
    }
    return out;
}

// Square blocks (column-major each) side by side, as vandra_fkine and vandra_inertia give them.
std::vector<double> side_by_side(const std::vector<std::vector<double>>& blocks) {
    std::vector<double> out;
    for (const std::vector<double>& block : blocks) {
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

bool write_chain(FILE* out, const Chain& chain, unsigned seed) {
    KDL::Tree tree;
    if (!kdl_tree_of_file(chain.file, tree)) {
        std::fprintf(stderr, "kdl_parser cannot read %s\n", chain.file.c_str());
        return false;
    }
    const KdlOracle kdl(tree, chain.kdl_root, chain.kdl_tip, Vect{0.0, 0.0, 9.81});
    const int n = kdl.size();
    std::vector<Joints> q, qd, qdd, tau;
    std::vector<std::vector<double>> poses, masses;
    for (int s = 0; s < kSamples; ++s) {
        q.push_back(random_joints(n, seed + s, 2.5));
        qd.push_back(random_joints(n, seed + s + 100, 2.0));
        qdd.push_back(random_joints(n, seed + s + 200, 3.0));
        const Pose16 pose = kdl.tip_pose(q.back());
        poses.emplace_back(pose.begin(), pose.end());
        tau.push_back(kdl.torques(q.back(), qd.back(), qdd.back()));
        masses.push_back(kdl.mass(q.back()));
    }
    std::fprintf(out,
                 "zrl_kdl_chains($ + 1) = struct(\"file\", \"%s\", \"root\", \"%s\", "
                 "\"tip\", \"%s\"",
                 chain.file.c_str(), chain.root, chain.tip);
    write_matrix(out, "q", kSamples, n, sample_rows(q));
    write_matrix(out, "qd", kSamples, n, sample_rows(qd));
    write_matrix(out, "qdd", kSamples, n, sample_rows(qdd));
    write_matrix(out, "poses", 4, 4 * kSamples, side_by_side(poses));
    write_matrix(out, "tau", kSamples, n, sample_rows(tau));
    write_matrix(out, "mass", n, n * kSamples, side_by_side(masses));
    std::fprintf(out, ");\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    FILE* out = argc == 2 ? std::fopen(argv[1], "w") : nullptr;
    if (out == nullptr) {
        std::fprintf(stderr, "usage: %s FILE (a file that can be written)\n", argv[0]);
        return 2;
    }
    std::fprintf(out, "zrl_kdl_chains = list();\n");
    bool ok = true;
    unsigned seed = 1;
    for (const Chain& chain : chains()) {
        ok = write_chain(out, chain, seed) && ok;
        seed += 10;
    }
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
