mode(-1);
// Removes the toolbox Zerlane and Vandra (zerlane_vandra) from the running Scilab: its commands,
// functions, help pages, demos and Xcos palette. Loading it again afterwards works.
//   exec("<toolbox folder>/unloader.sce", -1);
exec(get_absolute_file_path("unloader.sce") + "etc/zerlane_vandra.quit", -1);
