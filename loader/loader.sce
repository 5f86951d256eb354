mode(-1);
// Loads the toolbox Zerlane and Vandra (zerlane_vandra) into a running Scilab, from any current
// directory and in any mode; it may be run again in the same session.
//   exec("<toolbox folder>/loader.sce", -1);
// Its contents: etc/zerlane_vandra.start. unloader.sce in this folder removes it again.
exec(get_absolute_file_path("loader.sce") + "etc/zerlane_vandra.start", -1);
