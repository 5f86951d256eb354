// Internal to zrl_xcoslib. The model and dialog values of a new VANDRA_TRAJ block: a quintic of
// 2 s for the six joints of vandra_model("puma560") from its ready pose to the target pose of the
// demo "Six-axis arm under PD control in Xcos", its computational function block_vandra_traj
// (type 4), no input and three outputs of 6 x 1, depending on time. The interface function
// itself makes the block of them (standard_define must be called there); style says under the
// block what it plays (vdr_traj_block_label).
function [model, exprs, style] = vdr_traj_block_define()
    exprs = ["quintic"
             "[0 %pi/2 -%pi/2 0 0 0; %pi/3 %pi/6 -%pi/3 %pi/4 -%pi/4 %pi/2]"
             "0"
             "2"
             "1"
             "2"
             "[]"
             "1"];
    [rpar, n, problem] = vdr_traj_block_plan(exprs(1), evstr(exprs(2)), evstr(exprs(3)), ..
        evstr(exprs(4)), evstr(exprs(5)), evstr(exprs(6)), evstr(exprs(7)), evstr(exprs(8)));
    if problem <> "" then
        error(problem);
    end
    model = zrl_block_model("block_vandra_traj", zeros(0, 2), ones(3, 1) * [n, 1]);
    model.rpar = rpar;
    model.dep_ut = [%f %t];   // a source that follows the simulation time
    style = vdr_traj_block_label(exprs(1), [], n);
endfunction
