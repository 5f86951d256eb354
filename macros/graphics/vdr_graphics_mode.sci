// Internal to vandra_graphicslib. Refuses, in one line naming the caller, to draw where Scilab
// has no graphics: scilab-cli (mode NWNI) has neither figures nor windows.
function vdr_graphics_mode(caller)
    if getscilabmode() == "NWNI" then
        error(caller + ": needs Scilab''s graphics, which scilab-cli does not have; " + ..
            "run it in scilab or scilab-adv-cli");
    end
endfunction
