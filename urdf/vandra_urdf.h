/*
 * libVandraUrdf: serial-link robots read from and written to URDF files.
 *
 * The reader takes the chain of a URDF tree from a root link to a tip link and describes it in
 * Denavit-Hartenberg parameters of libVandra's link parameter vector (vandra.h), in the standard
 * or the modified convention, with a base transform before the first DH frame and a tool
 * transform after the last one:
 *
 *     pose of the tip link in the root link's frame = base * A1(q1) * ... * An(qn) * tool
 *
 * for every joint vector q, the joint values meaning what they mean in the file (angles about the
 * URDF axis, lengths along it). Every moving joint (revolute, continuous, prismatic) becomes a
 * link; fixed joints merge their child into the body before them, whose mass, centre of mass and
 * inertia are expressed in that body's DH frame, so that libVandra's dynamics of the robot equal
 * the rigid-body dynamics of the file's chain. Links hung from a chain body by fixed joints
 * belong to it, whether on the chain or beside it; links beyond another moving joint do not.
 *
 * The DH frames where the file leaves a choice (urdf/README.md says why):
 * - the base frame lies on the first axis, at the foot of the perpendicular from the root
 *   link's origin, its x axis the root's x axis projected across the first axis (its y axis when
 *   the first axis is the root's x axis);
 * - between two axes the common normal; its direction is the one of the two nearer the previous
 *   x axis (so that the joint offset lies within a quarter turn), the link length a taking the
 *   sign it then has;
 * - parallel axes (within 6e-6 rad): the normal through the previous frame's origin (d = 0);
 *   coincident axes also keep the previous x axis (theta offset 0);
 * - the last frame lies on the last axis, at the foot of the perpendicular from the tip link's
 *   origin, its x axis the tip's x axis projected across the last axis (its y axis when the tip's
 *   x axis is the last axis), with a = alpha = 0 after it in the standard convention.
 * Base and tool are then the same in both conventions.
 *
 * The writer describes such a robot as a URDF: one link per DH link, the joint axes along z of
 * the joint frames, the base in the first joint's origin and the tool as a fixed joint to a link
 * "tool0". Rotor inertia and gear ratio, which a URDF cannot hold, are stated in a comment; the
 * joint's damping is G^2 Bm and its friction |G| times the Coulomb friction.
 *
 * Memory comes from malloc and is released by vandra_urdf_free and vandra_urdf_free_text. No
 * function keeps state between calls; while a file is parsed the parser's log is captured, under
 * a lock, so that its errors become the message of the call instead of console output.
 */
#ifndef VANDRA_URDF_H
#define VANDRA_URDF_H

#include <stddef.h>
#include <stdint.h>

#if defined(VANDRA_URDF_BUILDING) && defined(__GNUC__)
#define VANDRA_URDF_API __attribute__((visibility("default")))
#else
#define VANDRA_URDF_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Values per link of VandraUrdfRobot.links: the 25 link parameters of vandra.h (a, alpha, d,
 * theta, joint type, aux, offset, m, r (3), I (9, column-major), Jm, G, Bm, Tc (2)), then the
 * lower and the upper joint limit (rad or m, -inf / inf where there is none). */
#define VANDRA_URDF_LINK_VALUES 27
#define VANDRA_URDF_LIMIT_LOWER 25
#define VANDRA_URDF_LIMIT_UPPER 26

/* Statuses. */
#define VANDRA_URDF_OK 0
#define VANDRA_URDF_FAILED 1        /* *message says why */
#define VANDRA_URDF_OUT_OF_MEMORY 2 /* no message */

/* A serial robot as the reader gives it and the writer takes it. */
typedef struct VandraUrdfRobot {
    int32_t n_links;
    int32_t dh_type; /* 0 standard, 1 modified */
    double* links;   /* n_links rows of VANDRA_URDF_LINK_VALUES: link k at links[27 k] */
    double base[16]; /* root link -> first DH frame, 4x4 column-major */
    double tool[16]; /* last DH frame -> tip link, 4x4 column-major */
    char* name;      /* the robot's name (UTF-8); the writer takes NULL or "" as "robot" */
    /* What the reader also gives and the writer does not read: */
    char* root;    /* root link */
    char* tip;     /* tip link */
    char** joints; /* the n_links moving joints, then NULL */
    char** bodies; /* the n_links links they move, then NULL */
} VandraUrdfRobot;

/* Reads the chain from `root` to `tip` (NULL or "" for the defaults: the tree's root link, the
 * tree's one leaf) of the URDF file `path` into *robot, in DH convention dh_type (0 standard,
 * 1 modified). On VANDRA_URDF_OK *robot holds the result, to be released with vandra_urdf_free;
 * otherwise *robot is empty and, on VANDRA_URDF_FAILED, *message (when message is not NULL) a
 * text to release with vandra_urdf_free_text, which names the file, its line and the link or
 * joint at fault ("<file>:<line>: <what>"). */
VANDRA_URDF_API int32_t vandra_urdf_read_file(const char* path, const char* root, const char* tip,
                                              int32_t dh_type, VandraUrdfRobot* robot,
                                              char** message);

/* The same for a URDF document held in memory (`length` bytes; its messages name the
 * "URDF text"). */
VANDRA_URDF_API int32_t vandra_urdf_read_text(const char* text, size_t length, const char* root,
                                              const char* tip, int32_t dh_type,
                                              VandraUrdfRobot* robot, char** message);

/* The URDF document of a robot (its name, n_links, dh_type, links, base, tool), as one
 * NUL-terminated text in *text, released with vandra_urdf_free_text. Refused (VANDRA_URDF_FAILED
 * with a message) for a convention other than 0 and 1, no links, a joint type other than 0 and 1,
 * a value that is not finite (limits may be infinite), a negative mass, an inertia tensor that
 * is not symmetric, a base or tool that is not a rigid transform, and a name that is not UTF-8
 * or holds a control character other than tab and newlines. */
VANDRA_URDF_API int32_t vandra_urdf_write(const VandraUrdfRobot* robot, char** text,
                                          char** message);

/* Releases what a reader gave (every block, then the record is empty); NULL is accepted. */
VANDRA_URDF_API void vandra_urdf_free(VandraUrdfRobot* robot);
VANDRA_URDF_API void vandra_urdf_free_text(char* text);

#ifdef __cplusplus
}
#endif

#endif /* VANDRA_URDF_H */
