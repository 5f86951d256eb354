// Internal to vandra_graphicslib. The colour numbers of the arm's parts in the current
// figure's colour map, adding the colours it lacks: links (the given colour spec, or orange
// when spec is []), floor, shadow, axes (red, green, blue for x, y, z), and for the joints, slides
// and pedestal the first of `shades` colours from dark to light of their hue, which
// vdr_arm_update picks from by the light falling on each facet. Messages start with caller.
function c = vdr_arm_colours(caller, spec)
    c = struct();
    if spec == [] then
        c.links = color("darkorange");
    elseif type(spec) == 10 then
        try
            c.links = color(spec);
        catch
            error(msprintf("%s: color: %s is not a colour name that Scilab knows (see " + ..
                "color_list)", caller, sci2exp(spec)));
        end
    elseif size(spec, "*") == 3 then
        c.links = color(round(255 * spec(1)), round(255 * spec(2)), round(255 * spec(3)));
    else
        f = gcf();
        if spec > size(f.color_map, 1) then
            error(msprintf("%s: color: the figure''s colour map has %d colours, not %d", ..
                caller, size(f.color_map, 1), spec));
        end
        c.links = spec;
    end
    c.shadow = color("gray72");
    c.floor = color("gray93");
    c.axes = [color("red"), color("green3"), color("blue")];
    c.shades = 24;
    c.joints = vdr_colour_ramp([70 130 180] / 255, c.shades);   // steel blue
    c.slides = vdr_colour_ramp([46 139 87] / 255, c.shades);    // sea green
    c.pedestal = vdr_colour_ramp([0.62 0.62 0.64], c.shades);
endfunction

// The number of the first of `count` colours from a dark to a light shade of rgb in the
// current figure's colour map, added unless it holds them already.
function first = vdr_colour_ramp(rgb, count)
    light = linspace(0.28, 1.1, count)';
    ramp = min(1, light * rgb + max(0, light - 1) * [1 1 1]);
    f = gcf();
    map = f.color_map;
    for at = find(and(map == ones(size(map, 1), 1) * ramp(1, :), "c"))
        if at + count - 1 <= size(map, 1) then
            if and(map(at:at + count - 1, :) == ramp) then
                first = at;
                return
            end
        end
    end
    first = size(map, 1) + 1;
    f.color_map = [map; ramp];
endfunction
