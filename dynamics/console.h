/*
 * The host's console output. libVandra does not link Scilab: it refers to the host's sciprint
 * and mexPrintf weakly, so that the Scilab process that loads it supplies them, while a plain
 * program without them can still load the library; there the text goes to standard output.
 * Private to libVandra.
 */
#ifndef VANDRA_CONSOLE_H
#define VANDRA_CONSOLE_H

extern "C" {
__attribute__((weak, visibility("default"), format(printf, 1, 2))) void sciprint(const char* fmt,
                                                                                 ...);
__attribute__((weak, visibility("default"), format(printf, 1, 2))) int mexPrintf(const char* fmt,
                                                                                 ...);
}

namespace vandra {

// Through the host's sciprint when there is one.
__attribute__((format(printf, 1, 2))) void console_print(const char* fmt, ...);
// Through the host's mexPrintf when there is one (Scilab silences it in a silent script).
__attribute__((format(printf, 1, 2))) void console_mex_print(const char* fmt, ...);

}  // namespace vandra

#endif /* VANDRA_CONSOLE_H */
