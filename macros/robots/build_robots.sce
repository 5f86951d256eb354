// Build step, run by CMake in scilab-cli with vdr_macros_dir set (the build's macros/robots
// folder, holding copies of the .sci files): compiles them into the library vandralib. Any
// failure is an error, so the build stops.
[vdr_ok__, vdr_names__, vdr_built__, vdr_failed__] = genlib("vandralib", vdr_macros_dir, %t);
if ~vdr_ok__ | vdr_failed__ <> [] then
    error(msprintf("genlib failed in %s: %s", vdr_macros_dir, strcat(vdr_failed__, " ")));
end
