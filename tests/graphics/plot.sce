// vandra_plot under Xvfb: for every bundled arm in both conventions, as it comes and on a base
// with a tool, at random poses within its joints' ranges, the drawing read back from the handles
// equals the kinematics placed by hand (links through the base, the frame origins of the bare
// arm's vandra_fkine(..., "all") and the tool point, joint bodies on the joint axes, slides
// where their travel starts, the tool frame's axes, the pedestal under the base), a second call
// moves the arm in place, the options and the view, the refusals of bad input (which leave
// nothing drawn), arms hung from a ceiling and a wall, and a PNG of each arm (kept as an
// artifact).

exec(get_absolute_file_path("plot.sce") + "graphics_checks.sce", -1);

// The corners of the facets of body k out of `count` equal bodies of the Fac3d e: 3 x m.
function P = body_corners(e, k, count)
    X = e.data.x;
    Y = e.data.y;
    Z = e.data.z;
    per = size(X, 2) / count;
    columns = (k - 1) * per + 1:k * per;
    P = [matrix(X(:, columns), 1, -1); matrix(Y(:, columns), 1, -1); matrix(Z(:, columns), 1, -1)];
endfunction

// The centre of a body and the direction of its longest extent (the principal axis of its
// corners), from its corners alone.
function [centre, axis] = body_axis(P)
    centre = mean(P, "c");
    D = P - centre * ones(1, size(P, 2));
    [vectors, values] = spec(D * D');
    [largest, at] = max(diag(values));
    axis = vectors(:, at);
endfunction

rand("seed", 22);
models = ["puma560", "stanford", "scara", "planar2"];
conventions = ["standard", "modified"];
// Each arm as it comes (base and tool the identity), and mounted: its base turned about z and
// moved, a tool 0.1 m beyond the flange, turned.
B = [0 -1 0 0.4; 1 0 0 -0.2; 0 0 1 0.3; 0 0 0 1];
Tt = [1 0 0 0; 0 0 -1 0; 0 1 0 0.1; 0 0 0 1];
mountings = ["", "mounted"];
slides = list();
for name = models
    // The same poses in both conventions: 4 random ones within the joints' ranges (the limits,
    // or +-pi for a revolute joint and +-0.5 m for a slide without them).
    rob = vandra_model(name);
    n = rob.n;
    prismatic = zeros(1, n);
    lo = zeros(1, n);
    hi = zeros(1, n);
    for k = 1:n
        prismatic(k) = rob.links(k).joint;
        limits = rob.links(k).qlim;
        if and(abs(limits) < %inf) then
            [lo(k), hi(k)] = (limits(1), limits(2));
        else
            [lo(k), hi(k)] = (-%pi, %pi);
            if prismatic(k) then
                [lo(k), hi(k)] = (-0.5, 0.5);
            end
        end
    end
    poses = ones(4, 1) * lo + rand(4, n) .* (ones(4, 1) * (hi - lo));
    for mounting = mountings
        for dh = conventions
            rob = vandra_model(name, dh);
            label = name + " " + dh;
            if mounting <> "" then
                rob = vandra_set(vandra_set(rob, "base", B), "tool", Tt);
                label = label + " " + mounting;
            end
            close(winsid());
            entities = [];
            for trial = 1:4
                q = poses(trial, :);
                h = vandra_plot(rob, q);
                if trial == 1 then
                    entities = all_entities();
                    first = h;
                end
                [F, tip] = frames_of(rob, q);
                check_near(label + ": the links join the frames'' origins, then the tool point", ..
                    part_of(h, "links").data, link_points(rob, q), 1e-12);
                // Joint k on z of frame k-1 (standard) or frame k (modified), frame n the flange.
                axes_frames = F(:, 1:4 * n);
                if dh == "modified" then
                    axes_frames = F(:, 5:4 * n + 4);
                end
                revolute = find(prismatic == 0);
                for j = 1:size(revolute, "*")
                    k = revolute(j);
                    [centre, axis] = body_axis(body_corners(part_of(h, "joints"), j, ..
                        size(revolute, "*")));
                    Fk = axes_frames(:, 4 * k - 3:4 * k);
                    check_near(msprintf("%s: joint %d on its frame''s origin", label, k), ..
                        centre, Fk(1:3, 4), 1e-12);
                    check_near(msprintf("%s: joint %d along its axis", label, k), ..
                        abs(axis' * Fk(1:3, 3)), 1, 1e-9);
                end
                for k = find(prismatic == 1)
                    [centre, axis] = body_axis(body_corners(part_of(h, "slides"), 1, 1));
                    Fk = axes_frames(:, 4 * k - 3:4 * k);
                    guide = Fk(1:3, 4);
                    if dh == "modified" then  // frame k has moved along its z by the travel
                        guide = guide - (q(k) + rob.links(k).offset) * Fk(1:3, 3);
                    end
                    check_near(msprintf("%s: slide %d where its travel starts", label, k), ..
                        centre, guide, 1e-12);
                    check_near(msprintf("%s: slide %d along its axis", label, k), ..
                        abs(axis' * Fk(1:3, 3)), 1, 1e-9);
                    if trial == 1 then
                        slides($ + 1) = list(label, q, centre);
                    end
                end
                ends = part_of(h, "tool").data;
                check_near(label + ": the tool frame''s axes start at the tool", ..
                    ends(1:2:$, :), ones(3, 1) * tip(1:3, 4)', 1e-12);
                directions = ends(2:2:$, :) - ends(1:2:$, :);
                lengths = sqrt(sum(directions .^ 2, "c"));
                check_near(label + ": the tool frame''s axes along x, y, z", ..
                    directions ./ (lengths * ones(1, 3)), tip(1:3, 1:3)', 1e-12);
                [centre, axis] = body_axis(body_corners(part_of(h, "pedestal"), 1, 1));
                check_near(label + ": the pedestal under the base, along its z", ..
                    [abs(axis' * rob.base(1:3, 3)), (rob.base(1:3, 4) - centre)' * ..
                    rob.base(1:3, 3) > 0], [1 1], 1e-9);
                b = gca().data_bounds;
                V = link_points(rob, q);
                inside = and(V >= ones(V(:, 1)) * b(1, :) - 1e-12) & ..
                    and(V <= ones(V(:, 1)) * b(2, :) + 1e-12);
                check(label + ": the arm within the axes", inside, sci2exp(b));
            end
            check(label + ": moved in place by each call", h == first & ..
                all_entities() == entities, msprintf("%d entities after the updates, %d " + ..
                "after the first drawing", all_entities(), entities));
            f = gcf();
            colours = f.color_map(part_of(h, "tool").segs_color, :);
            check(label + ": tool axes red, green, blue", and(colours == [1 0 0; 0 0.8039216 0; ..
                0 0 1] | abs(colours - [1 0 0; 0 0.8039216 0; 0 0 1]) < 1e-6), sci2exp(colours));
            a = gca();
            check(label + ": isometric view, equal scales, axes in m, named", ..
                and(abs(a.rotation_angles - [54.74 -45]) < 0.01) & a.isoview == "on" & ..
                a.x_label.text == "x [m]" & a.y_label.text == "y [m]" & ..
                a.z_label.text == "z [m]" & a.title.text == rob.name, ..
                sci2exp(a.rotation_angles) + " " + a.title.text);
            picture = "plot_" + name + "_" + dh;
            if mounting <> "" then
                picture = picture + "_" + mounting;
            end
            export_figure(picture, f, 0.02);
        end
    end
end

// The SCARA's slide is the same physical slide in both conventions, mounted or not.
check_near("scara: the slide at the same place in both conventions", ..
    [slides(1)(3), slides(3)(3)], [slides(2)(3), slides(4)(3)], 1e-12);
// ---- Options ------------------------------------------------------------------------------------
close(winsid());
rob = vandra_model("puma560");
q = [0.3 0.6 -1.2 0.5 0.8 0.2];
h = vandra_plot(rob, q, frames=%t, shadow=%f, color="red", scale=2);
f = gcf();
check("frames=%t shows the frames of the base and the links", ..
    part_of(h, "frames").visible == "on" & size(part_of(h, "frames").data, 1) == 6 * 7, ..
    sci2exp(size(part_of(h, "frames").data)));
ends = part_of(h, "frames").data;
check_near("the frames'' axes start at the frames'' origins", ends(1:6:$, :), ..
    origins(frames_of(rob, q)), 0);
check("shadow=%f hides the shadow", part_of(h, "shadow").visible == "off", "");
check("color= colours the links", and(f.color_map(part_of(h, "links").foreground, :) == [1 0 0]), ..
    sci2exp(f.color_map(part_of(h, "links").foreground, :)));
P = body_corners(part_of(h, "joints"), 1, 6);
[centre, axis] = body_axis(P);
radial = P - centre * ones(1, size(P, 2));
radial = radial - axis * (axis' * radial);
wide = max(sqrt(sum(radial .^ 2, "r")));
h2 = vandra_plot(rob, q, scale=1);
P = body_corners(part_of(h, "joints"), 1, 6);
[centre, axis] = body_axis(P);
radial = P - centre * ones(1, size(P, 2));
radial = radial - axis * (axis' * radial);
check_near("scale= sizes the joints", wide / max(sqrt(sum(radial .^ 2, "r"))), 2, 1e-9);
check("options left out keep theirs", h2 == h & part_of(h, "frames").visible == "on" & ..
    part_of(h, "shadow").visible == "off" & and(f.color_map(part_of(h, "links").foreground, :) == ..
    [1 0 0]), "");
h3 = vandra_plot(rob, q, color=[0 0.5 1], shadow=%t);
check("color=[r g b]", max(abs(f.color_map(part_of(h, "links").foreground, :) - [0 0.5 1])) < 0.003 ..
    & part_of(h, "shadow").visible == "on", "");
V = part_of(h, "links").data;
S = part_of(h, "shadow").data;
check_near("the shadow: the links on the floor", S(:, 1:2), V(:, 1:2), 0);
check("the shadow lies flat just above the floor", and(S(:, 3) == S(1, 3)) & ..
    S(1, 3) >= gca().data_bounds(1, 3), sci2exp(S(:, 3)'));

// Two arms in one cell: another robot drawn into the same axes, each moved on its own.
a = gca();
other = vandra_model("scara");
g = vandra_plot(other, [0.2 0.3 -0.1 0], axes=a);
check("another arm in the same axes is drawn beside", g <> h & size(a.children, "*") == 2, "");
vandra_plot(rob, zeros(1, 6), axes=a);
vandra_plot(other, [0.5 0.3 -0.1 0], axes=f);
check_near("each arm moves on its own", [part_of(h, "links").data; part_of(g, "links").data], ..
    [origins(frames_of(rob, zeros(1, 6))); origins(frames_of(other, [0.5 0.3 -0.1 0]))], 0);

// A robot of links of length 0 and one without a name.
plain = vandra_robot(list(vandra_link(), vandra_link(alpha=%pi/2), vandra_link()));
h = vandra_plot(plain, [0.1 0.2 0.3]);
b = gca().data_bounds;
check("links of length 0: a drawing of some size", and(b(2, :) - b(1, :) > 0.1) & ..
    gca().title.text == "robot with 3 joints", sci2exp(b));
export_figure("plot_zero_lengths", gcf(), 0.01);

// ---- Refusals: a clear message, nothing drawn ---------------------------------------------------
close(winsid());
h = vandra_plot(rob, q);
before = all_entities();
figures = winsid();
empty = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], "", ..
    "", "", list(), 0, 0, [0 0 9.81]);
edited = rob;
edited.links(2).a = %nan;  // a hand edit, which Scilab does not check
handmade = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ..
    "", "", "", list(list("", 0.3, 0, 0, 0, 0), list("", %nan, 0, 0, 0, 0)), 2, 0, [0 0 9.81]);
closed = scf();
delete(closed);
cases = [
    "vandra_plot(rob, [1 2 3])", "vandra_plot: q must have 6 elements (one per joint of the robot), not 1x3"
    "vandra_plot(rob, ones(2, 3))", "vandra_plot: q must have 6 elements (one per joint of the robot), not 2x3"
    "vandra_plot(rob, [0 %nan 0 0 0 0])", "vandra_plot: q(2) is Nan; every joint value must be finite"
    "vandra_plot(rob, [0 0 %inf 0 0 0])", "vandra_plot: q(3) is Inf; every joint value must be finite"
    "vandra_plot(rob, ""a"")", "vandra_plot: q must be a real vector of 6 joint values; got ""a"""
    "vandra_plot(empty, [])", "vandra_plot: the robot has no links; there is no arm to draw"
    "vandra_plot(1, 0)", "vandra_plot: the robot must be a robot description such as vandra_model(""puma560""); got 1"
    "vandra_plot(edited, q)", "vandra_plot: link 2: a (link length) must be finite; got %nan"
    "vandra_plot(handmade, [0 0])", "vandra_plot: link 2: a is Nan; the lengths and angles of the links must be finite to draw them"
    "vandra_plot(rob, q, axes=closed)", "vandra_plot: axes: the given axes no longer exist (their figure was closed or they were deleted)"
    "vandra_plot(rob, q, axes=1)", "vandra_plot: axes must be an Axes or Figure handle; got 1"
    "vandra_plot(rob, q, frames=1)", "vandra_plot: frames must be %t or %f; got 1"
    "vandra_plot(rob, q, scale=0)", "vandra_plot: scale must be a positive number; got 0"
    "vandra_plot(rob, q, color=""nocolour"")", "vandra_plot: color: ""nocolour"" is not a colour name that Scilab knows (see color_list)"
    "vandra_plot(rob, q, color=[2 0 0])", "vandra_plot: color must be a colour name, a colour number or [r g b] with values from 0 to 1; got [2,0,0]"
    "vandra_plot(rob, q, color=0)", "vandra_plot: color must be a colour name, a colour number or [r g b] with values from 0 to 1; got 0"
    "vandra_plot(rob, q, color=[1 0])", "vandra_plot: color must be a colour name, a colour number or [r g b] with values from 0 to 1; got a 1x2 matrix"
    "vandra_plot(rob, q, colour=""red"")", "vandra_plot: unknown argument colour; the arguments are robot, q, frames, shadow, color, axes, scale"
    "vandra_plot(rob)", "vandra_plot: the robot and the joint vector are needed, as in vandra_plot(vandra_model(""puma560""), zeros(1, 6))"
];
for k = 1:size(cases, 1)
    check_error("refused: " + cases(k, 1), cases(k, 1), cases(k, 2));
end
fresh = "vandra_plot(vandra_model(""stanford""), [1 2 3])";  // would open a new figure
check_error("refused before a figure opens", fresh, ..
    "vandra_plot: q must have 6 elements (one per joint of the robot), not 1x3");
check("the refusals drew nothing", all_entities() == before & isequal(winsid(), figures), ..
    msprintf("%d entities, %d before; figures %s, %s before", all_entities(), before, ..
    sci2exp(winsid()), sci2exp(figures)));

// ---- Into the current figure when it holds nothing yet -----------------------------------------
// A figure just opened by scf, or cleared by clf, takes the arm, leaving no empty window beside
// it; a figure with a plot of its own keeps it, and the arm gets a new figure.
close(winsid());
mine = scf();
h = vandra_plot(rob, q);
check("scf(), then vandra_plot: drawn into that figure", isequal(winsid(), mine.figure_id) & ..
    h.parent.parent == mine & h.parent.title.text == rob.name, sci2exp(winsid()));
export_figure("plot_into_scf", mine, 0.02);
clf(mine);
h = vandra_plot(vandra_model("scara"), [0.2 0.3 -0.1 0]);
check("clf(), then vandra_plot: drawn into that figure", isequal(winsid(), mine.figure_id) & ..
    h.parent.parent == mine, sci2exp(winsid()));
clf(mine);
plot2d(1:3, [1 4 9]);
h = vandra_plot(rob, q);
check("a figure with a plot keeps it: the arm in a new figure", ..
    size(winsid(), "*") == 2 & h.parent.parent <> mine & size(mine.children.children, "*") == 1, ..
    sci2exp(winsid()));

// ---- Arms hung from a ceiling and from a wall ---------------------------------------------------
// The pedestal goes from the base frame against its z (up for an arm hung upside down, into the
// wall for one on a wall), the view holds the arm and the pedestal.
close(winsid());
hung = list( ..
    list("ceiling", [1 0 0 0; 0 -1 0 0; 0 0 -1 1.8; 0 0 0 1]), ..
    list("wall", [1 0 0 0; 0 0 -1 -0.6; 0 1 0 0.9; 0 0 0 1]));
for k = 1:size(hung)
    [where, base] = hung(k)(1:2);
    arm = vandra_set(vandra_model("puma560"), "base", base);
    h = vandra_plot(arm, q);
    check_near("hung from a " + where + ": the links start at the base", ..
        part_of(h, "links").data(1, :), base(1:3, 4)', 0);
    P = body_corners(part_of(h, "pedestal"), 1, 1);
    [centre, axis] = body_axis(P);
    check_near("hung from a " + where + ": the pedestal behind the base, along its z", ..
        [abs(axis' * base(1:3, 3)), (base(1:3, 4) - centre)' * base(1:3, 3) > 0], [1 1], 1e-9);
    b = gca().data_bounds;
    check("hung from a " + where + ": the pedestal within the axes", ..
        and(P' >= ones(P(1, :)') * b(1, :) - 1e-9) & and(P' <= ones(P(1, :)') * b(2, :) + 1e-9), ..
        sci2exp(b));
    export_figure("plot_puma560_" + where, gcf(), 0.02);
    close(gcf());
end

graphics_result("plot");
