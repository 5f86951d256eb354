// Internal to vandra_graphicslib. Checks the options of vandra_plot given by name in the struct
// given (only those given are fields; messages start with caller) and returns them, checked:
// frames, shadow (booleans), color (a colour name, a colour number of the figure's colour map,
// or [r g b] with values from 0 to 1), axes (a live Axes handle, or a Figure handle whose
// axes are meant) and scale (a positive number).
function given = vdr_plot_options(caller, given)
    for name = ["frames", "shadow"]
        if isfield(given, name) then
            v = given(name);
            if type(v) <> 4 | size(v, "*") <> 1 then
                error(msprintf("%s: %s must be %%t or %%f; got %s", caller, name, vdr_describe(v)));
            end
        end
    end
    if isfield(given, "scale") then
        v = given.scale;
        if type(v) <> 1 | ~isreal(v) | size(v, "*") <> 1 then
            error(caller + ": scale must be a positive number; got " + vdr_describe(v));
        elseif ~(v > 0 & v < %inf) then
            error(caller + ": scale must be a positive number; got " + sci2exp(v));
        end
    end
    if isfield(given, "color") then
        vdr_colour_spec(caller, given.color);
    end
    if isfield(given, "axes") then
        given.axes = vdr_plot_axes(caller, given.axes);
    end
endfunction

// A colour as vandra_plot takes it, checked (a name is checked when it is used).
function vdr_colour_spec(caller, v)
    expected = "a colour name, a colour number or [r g b] with values from 0 to 1";
    if type(v) == 10 & size(v, "*") == 1 then
        return
    end
    if type(v) == 1 & isreal(v) & size(v, "*") == 1 then
        if v >= 1 & v == round(v) then
            return
        end
    elseif type(v) == 1 & isreal(v) & size(v, "*") == 3 then
        if and(v >= 0 & v <= 1) then
            return
        end
    end
    given = vdr_describe(v);
    if type(v) == 1 & isreal(v) & or(size(v, "*") == [1 3]) then
        given = sci2exp(v);   // the shape is right, the values are not: show them
    end
    error(msprintf("%s: color must be %s; got %s", caller, expected, given));
endfunction

// The axes to draw into: a live Axes handle, or the current axes of a live Figure handle.
function a = vdr_plot_axes(caller, a)
    if type(a) <> 9 | size(a, "*") <> 1 then
        error(caller + ": axes must be an Axes or Figure handle; got " + vdr_describe(a));
    end
    if ~is_handle_valid(a) then
        error(caller + ": axes: the given axes no longer exist (their figure was closed " + ..
            "or they were deleted)");
    end
    if a.type == "Figure" then
        axes = a.children(a.children.type == "Axes");
        if axes == [] then
            error(caller + ": axes: the given figure has no axes");
        end
        a = axes($);  // the first made
    elseif a.type <> "Axes" then
        error(caller + ": axes must be an Axes or Figure handle; got a handle of type " + a.type);
    end
endfunction
