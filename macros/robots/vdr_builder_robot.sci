// Internal to vandralib. A robot description x as the builders make it, for the functions that
// return a changed robot: read and checked by vdr_read_robot; a hand-built one is then checked
// as vandra_robot checks the links it converts. caller starts the messages.
function rob = vdr_builder_robot(caller, x)
    [rob, builder] = vdr_read_robot(caller + ": ", x);
    if ~builder then
        rob = vdr_assemble(caller, rob.links, rob.dh, rob.gravity, rob.name, rob.manufacturer, ..
            rob.comment, rob.base, rob.tool, %t);
    end
endfunction
