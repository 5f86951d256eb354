/*
 * libVandra: recursive Newton-Euler inverse dynamics of serial-link robots.
 *
 * This is the one declaration of the vector, rotation, link and robot records. It is shared by
 * the library itself, the Scilab gateway and any C or C++ caller, so that records can travel by
 * value between them.
 */
#ifndef VANDRA_H
#define VANDRA_H

#include <stdint.h>

#if defined(VANDRA_BUILDING) && defined(__GNUC__)
#define VANDRA_API __attribute__((visibility("default")))
#else
#define VANDRA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* A 3-vector, components in the order x, y, z. */
typedef struct Vect {
    double x;
    double y;
    double z;
} Vect;

/* A 3x3 matrix, column-major: the element of row r and column c is at index 3*c + r. */
typedef double Rot[9];

/* One link and its joint: the constant description, then the state of the last evaluation. */
typedef struct Link {
    double alpha;       /* twist (rad) */
    double a;           /* length */
    double d;           /* offset along z; the offset of a revolute link */
    double theta;       /* joint angle; the fixed angle of a prismatic link */
    double q_offset;    /* added to the joint coordinate before the frame is set */
    int32_t joint_type; /* 0 revolute, 1 prismatic */
    int32_t aux;        /* carried along, never read */
    Vect* r;            /* centre of mass in the link frame (own block) */
    double m;           /* mass */
    double* I;          /* inertia about the centre of mass, 9 doubles in Rot layout (own block) */
    double Jm;          /* motor inertia */
    double G;           /* gear ratio */
    double Bm;          /* viscous friction */
    double* Tc;         /* Coulomb friction: [0] for qd > 0, [1] for qd < 0 (own block) */

    Vect disp; /* offset of the link frame from the previous frame, set by rot_mat */
    Rot rot;   /* orientation of the link frame in the previous frame, set by rot_mat */
    Vect ang_vel;
    Vect ang_acc;
    Vect lin_acc; /* acceleration of the frame origin */
    Vect com_acc; /* acceleration of the centre of mass */
    Vect force;   /* exerted on the link by its predecessor */
    Vect moment;  /* exerted on the link by its predecessor */
} Link;

typedef struct Robot {
    int32_t n_links;
    Vect* gravity;   /* linear acceleration given to the base (own block) */
    int32_t dh_type; /* 0 standard, 1 modified Denavit-Hartenberg */
    Link* links;     /* n_links records, base first (own block) */
} Robot;

/* Vector operations: the result is written through the first argument. */
VANDRA_API void vect_cross(Vect* result, const Vect* a, const Vect* b);
VANDRA_API double vect_dot(const Vect* a, const Vect* b);
VANDRA_API void vect_add(Vect* result, const Vect* a, const Vect* b);
VANDRA_API void scal_mult(Vect* result, const Vect* a, double s);
VANDRA_API void rot_vect_mult(Vect* result, const double* R, const Vect* v);
VANDRA_API void rot_trans_vect_mult(Vect* result, const double* R, const Vect* v);
VANDRA_API void mat_vect_mult(Vect* result, const double* M, const Vect* v);

/* Sets link->rot and link->disp for joint angle theta and offset d; dh_type 0 standard, 1
 * modified; any other value writes nothing. */
VANDRA_API void rot_mat(Link* link, double theta, double d, int32_t dh_type);

/* Records. A link parameter vector holds at least 25 doubles, in this order: a, alpha, d, theta,
 * joint_type, aux, q_offset, m, r (3), I (9, Rot layout), Jm, G, Bm, Tc[0], Tc[1]; entries from 25
 * on are never read. joint_type and aux are truncated toward zero (NaN gives 0, values beyond the
 * int32 range saturate).
 *
 * Every constructor leaves the state fields defined: all zero, with rot the identity.
 * Memory comes from malloc. When an allocation fails, nothing is left half-built:
 * - cre_def_p_link and create_link release what they took and return NULL;
 * - create_link_2 returns a record whose r, I and Tc are all NULL;
 * - create_robot returns {0, NULL, dh_type, NULL}, and the links' blocks stay with the caller. */

/* A default link: every parameter 0, no r and no I block (NULL), and a Tc block of two zeros. */
VANDRA_API Link* cre_def_p_link(void);
/* A new heap record that owns new r, I and Tc blocks filled from params. */
VANDRA_API Link* create_link(const double* params);
/* The same as a value: whoever stores the record owns its three blocks. */
VANDRA_API Link create_link_2(const double* params);
/* Copies the gravity vector into a new block and the n records into a new array; the records'
 * r, I and Tc blocks pass to the robot. With n <= 0 the robot has no links and links is NULL. */
VANDRA_API Robot create_robot(const Link* links, int32_t n, const Vect* gravity, int32_t dh_type);
/* Releases r, I, Tc and then the record; NULL blocks, and a NULL link, are accepted. */
VANDRA_API void free_link(Link* link);
/* Releases gravity, the r, I and Tc blocks of links[0 .. n_links-1] and the array; NULL blocks
 * and a NULL array are accepted. */
VANDRA_API void free_robot(Robot robot);

/* Joint forces of one sample: joint i reads qd[i*stride], qdd[i*stride], writes tau[i*stride].
 * fext is null or six doubles (force, then moment) applied by the last link to its load.
 * dh_type 1 selects the modified equations, any other value the standard ones. A joint_type
 * other than 0 and 1 is a locked joint: its link moves rigidly with its predecessor and its
 * tau holds only the drive terms. With n_links <= 0 nothing is read or written. */
VANDRA_API void newton_euler(Robot* robot, double* tau, const double* qd, const double* qdd,
                             const double* fext, int32_t stride);

/* Joint forces of many samples: q, qd, qdd and tau are column-major samples x n_links matrices,
 * joint i of sample j at [i*samples + j]; fext is null or six doubles, the same load for every
 * sample. Each sample gives, to the bit, what setting every link's frame and then calling
 * newton_euler(robot, tau + j, qd + j, qdd + j, fext, samples) gives, the frame of a revolute
 * link (joint_type 0) set as rot_mat(link, q_offset + q, d, dh_type) sets it and that of any
 * other link as rot_mat(link, theta, q + q_offset, dh_type) does. Several samples are evaluated
 * at once in vector registers where the processor has them. Nothing is allocated. The links'
 * frame and state fields serve as scratch: afterwards they hold no particular sample's values.
 * With samples <= 0 or n_links <= 0 nothing is read or written. */
VANDRA_API void newton_euler_batch(Robot* robot, const double* q, const double* qd,
                                   const double* qdd, const double* fext, int32_t samples,
                                   double* tau);

/* Diagnostic printing to the Scilab console (sciprint for records, mexPrintf for vectors and
 * rotations). A missing r, I or Tc block prints as "(none)", a missing gravity likewise. */
VANDRA_API void print_Link(const Link* link);
VANDRA_API void print_full_Link(const Link* link);
VANDRA_API void print_robot(const Robot* robot);
VANDRA_API void vect_print(const char* name, const Vect* v);
VANDRA_API void rot_print(const char* name, const double* R);

#ifdef __cplusplus
}
#endif

#endif /* VANDRA_H */
