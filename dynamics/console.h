/*
 * The host's console output, with Scilab's own signatures. libVandra does not link Scilab: the
 * symbols stay undefined in the library and the Scilab process that loads it resolves them.
 * Private to libVandra.
 */
#ifndef VANDRA_CONSOLE_H
#define VANDRA_CONSOLE_H

extern "C" {
__attribute__((visibility("default"), format(printf, 1, 2))) void sciprint(const char* fmt, ...);
__attribute__((visibility("default"), format(printf, 1, 2))) int mexPrintf(const char* fmt, ...);
}

#endif /* VANDRA_CONSOLE_H */
