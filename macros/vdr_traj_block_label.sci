// Internal to zrl_xcoslib. What a VANDRA_TRAJ block shows under it: the kind of move it plays
// ("quintic move", "trapezoid move", "seven-phase move" with a jerk limit, "via-point move")
// and its number of joints, so that a diagram says what each source drives.
function style = vdr_traj_block_label(profile, jmax, n)
    kinds = ["quintic", "trapezoid", "via"];
    words = ["quintic move", "trapezoid move", "via-point move"];
    move = words(find(kinds == profile));
    if profile == "trapezoid" & jmax <> [] then
        move = "seven-phase move";
    end
    joints = msprintf("%d joints", n);
    if n == 1 then
        joints = "1 joint";
    end
    style = vdr_block_caption(move, joints);
endfunction
