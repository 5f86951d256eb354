// The add-on at work: run with the add-on loaded (make demo).
zrl_demo_dir__ = get_absolute_file_path("demo.sce");
exec(zrl_demo_dir__ + "conversions_demo.sce", -1);
exec(zrl_demo_dir__ + "dynamics_demo.sce", -1);
exec(zrl_demo_dir__ + "kinematics_demo.sce", -1);
clear zrl_demo_dir__;
