// Internal to vandra_urdflib. The folder of the toolbox that this library belongs to, with a
// trailing slash: two folders above the library's own (macros/urdf/), in the build tree as in
// an installed toolbox.
function root = vdr_toolbox_root()
    [functions, folder] = libraryinfo("vandra_urdflib");
    root = fullpath(folder + "/../..") + "/";
endfunction
