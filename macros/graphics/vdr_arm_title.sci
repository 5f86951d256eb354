// Internal to vandra_graphicslib. The title of the arm m: the robot's name, or its number of
// joints when it has none.
function text = vdr_arm_title(m)
    text = m.name;
    if text == "" then
        text = msprintf("robot with %d joints", m.n);
    end
endfunction
