// Build step of a function library under macros/, run by CMake in scilab-cli with zrl_library
// (the library's variable name) and zrl_library_dir (the build's folder of the library, holding
// copies of its .sci files) set: compiles them into the library. Any failure is an error, so the
// build stops.
[zrl_ok__, zrl_names__, zrl_built__, zrl_failed__] = genlib(zrl_library, zrl_library_dir, %t);
if ~zrl_ok__ | zrl_failed__ <> [] then
    error(msprintf("genlib failed in %s: %s", zrl_library_dir, strcat(zrl_failed__, " ")));
end
