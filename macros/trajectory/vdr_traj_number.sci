// Internal to vandratrajlib. A number as the messages show it: Nan, Inf, -Inf or up to 15
// significant digits, as the vdr_traj_* commands print them.
function text = vdr_traj_number(x)
    if isnan(x) then
        text = "Nan";
    elseif abs(x) == %inf then
        text = string(x);
    else
        text = msprintf("%.15g", x);
    end
endfunction
