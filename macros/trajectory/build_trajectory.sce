// Build step, run by CMake in scilab-cli with vdr_macros_dir set (the build's macros/trajectory
// folder, holding copies of the .sci files): compiles them into the library vandratrajlib. Any
// failure is an error, so the build stops.
[vdr_ok__, vdr_names__, vdr_built__, vdr_failed__] = genlib("vandratrajlib", vdr_macros_dir, %t);
if ~vdr_ok__ | vdr_failed__ <> [] then
    error(msprintf("genlib failed in %s: %s", vdr_macros_dir, strcat(vdr_failed__, " ")));
end
