// Link and robot records: constructors, destructors, the link frame, and their printers.
#include <cstdint>
#include <cstdlib>

#include "console.h"
#include "kernels/link_frame.h"
#include "link_parameters.h"
#include "vandra.h"

namespace {

// A link with every field zero, no blocks and its frame on the previous one (identity rotation),
// so that no field of a new link is ever read undefined.
Link blank_link() {
    Link link{};
    link.rot[0] = 1.0;
    link.rot[4] = 1.0;
    link.rot[8] = 1.0;
    return link;
}

// The record described by p, without blocks yet.
Link described_link(const double* p) {
    Link link;
    vandra::describe_link(link, p);
    // The record starts uninitialised, so these nulls are what a caller finds when attach_blocks
    // later fails, since that function touches the link only on success.
    link.r = nullptr;
    link.I = nullptr;
    link.Tc = nullptr;
    return link;
}

// Memory comes from malloc, uninitialised and null on failure, so every block made here is given
// back with std::free and must be filled before it is read.
template <typename T>
T* allocate(std::size_t count) {
    return static_cast<T*>(std::malloc(count * sizeof(T)));
}

// Takes links with some or no blocks, as std::free ignores null. The record itself stays with the
// caller, and the nulls make a second call harmless.
void release_blocks(Link* link) {
    std::free(link->r);
    std::free(link->I);
    std::free(link->Tc);
    link->r = nullptr;
    link->I = nullptr;
    link->Tc = nullptr;
}

// Allocates r, I and Tc, in this order, and copies their values from p. When an allocation
// fails, nothing is kept: all three stay null, so that the caller can tell.
bool attach_blocks(Link* link, const double* p) {
    Vect* r = allocate<Vect>(1);
    double* I = r ? allocate<double>(9) : nullptr;
    double* Tc = I ? allocate<double>(2) : nullptr;
    if (!Tc) {
        std::free(r);
        std::free(I);
        return false;
    }
    vandra::attach_values(*link, p, r, I, Tc);
    return true;
}

}  // namespace

void rot_mat(Link* link, double theta, double d, int32_t dh_type) {
    vandra::set_link_frame(link, theta, d, dh_type);
}

Link* cre_def_p_link(void) {
    Link* link = allocate<Link>(1);
    if (!link) {
        return nullptr;
    }
    *link = blank_link();
    link->Tc = allocate<double>(2);
    if (!link->Tc) {
        std::free(link);
        return nullptr;
    }
    // malloc leaves the two values undefined; at zero, friction_of gets no constant friction in
    // either direction.
    link->Tc[0] = 0.0;
    link->Tc[1] = 0.0;
    return link;
}

Link* create_link(const double* params) {
    Link* link = allocate<Link>(1);
    if (!link) {
        return nullptr;
    }
    *link = described_link(params);
    if (!attach_blocks(link, params)) {
        std::free(link);
        return nullptr;
    }
    return link;
}

Link create_link_2(const double* params) {
    Link link = described_link(params);
    attach_blocks(&link, params);
    return link;
}

Robot create_robot(const Link* links, int32_t n, const Vect* gravity, int32_t dh_type) {
    const Robot failed{0, nullptr, dh_type, nullptr};
    // A negative n counts as zero: n = -3 gives n_links 0 and null links, yet still a gravity
    // vector, which tells an empty robot from a failed one.
    const int32_t count = n > 0 ? n : 0;
    Vect* own_gravity = allocate<Vect>(1);
    if (!own_gravity) {
        return failed;
    }
    *own_gravity = *gravity;
    Link* array = nullptr;
    if (count > 0) {
        array = allocate<Link>(static_cast<std::size_t>(count));
        if (!array) {
            std::free(own_gravity);
            return failed;
        }
        for (int32_t i = 0; i < count; ++i) {
            array[i] = links[i];
        }
    }
    return Robot{count, own_gravity, dh_type, array};
}

void free_link(Link* link) {
    if (!link) {
        return;
    }
    // The blocks go first, because their pointers are stored in the record freed next.
    release_blocks(link);
    std::free(link);
}

// The robot arrives by value, so the caller's copy keeps its old pointers and must not be used or
// freed again.
void free_robot(Robot robot) {
    std::free(robot.gravity);
    if (robot.links) {
        for (int32_t i = 0; i < robot.n_links; ++i) {
            release_blocks(&robot.links[i]);
        }
    }
    std::free(robot.links);
}

void print_Link(const Link* link) {
    vandra::console_print("alpha=%.3f\ta = %.3f\td = %.3f\ttheta = %.3f \n", link->alpha, link->a,
                          link->d, link->theta);
}

// A missing block prints as "(none)" rather than being read.
void print_full_Link(const Link* link) {
    print_Link(link);
    vandra::console_print("\n  m = %.3f\n", link->m);
    if (link->r) {
        vandra::console_print("  r = [ %.3f, %.3f, %.3f ]\n", link->r->x, link->r->y, link->r->z);
    } else {
        vandra::console_print("  r = (none)\n");
    }
    if (link->I) {
        const double* I = link->I;
        vandra::console_print(
            "  I = | %f %f %f |\n"
            "      | %f %f %f |\n"
            "      | %f %f %f |\n",
            I[0], I[1], I[2], I[3], I[4], I[5], I[6], I[7], I[8]);
    } else {
        vandra::console_print("  I = (none)\n");
    }
    vandra::console_print("  Jm = %f\n", link->Jm);
    vandra::console_print("  Bm = %f\n", link->Bm);
    if (link->Tc) {
        // Tc[0] applies at positive velocity and Tc[1] at negative, the latter stored with its own
        // sign.
        vandra::console_print("  Tc = %f(+) %f(-)\n", link->Tc[0], link->Tc[1]);
    } else {
        vandra::console_print("  Tc = (none)\n");
    }
    vandra::console_print("  G = %f\n", link->G);
}

void print_robot(const Robot* robot) {
    vandra::console_print("\n\n-------------------Print Robot:--------------------------");
    if (robot->gravity) {
        vandra::console_print("\nGravity = [ %.2f %.2f %.2f ]\n", robot->gravity->x,
                              robot->gravity->y, robot->gravity->z);
    } else {
        vandra::console_print("\nGravity = (none)\n");
    }
    vandra::console_print("\nDH Type = %d \n\n", robot->dh_type);
    if (!robot->links) {
        return;
    }
    for (int32_t i = 0; i < robot->n_links; ++i) {
        vandra::console_print("L%d:  ", i);
        print_Link(&robot->links[i]);
    }
}
