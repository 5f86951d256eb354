// Shared by the tests of the robot builders: hand-built descriptions written out item by item
// (the layout vandra reads, without the builders), random valid parameters, and the capture of
// what the console shows.
//   exec(<this folder> + "robot_helpers.sce", -1);

// A hand-built link description: a, alpha, d, theta, joint type, aux, offset, m, r, I, Jm, G,
// Bm, Tc, one quantity per item.
function l = rt_hand_link(p)
    l = list("link", p.a, p.alpha, p.d, p.theta, p.joint, 0, p.offset, p.m, p.r, p.I, p.Jm, ..
        p.G, p.B, p.Tc);
endfunction

// A hand-built robot description: items 5 to 8 are the links, their number, the convention and
// the gravity vector.
function rob = rt_hand_robot(links, dh, g)
    rob = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ..
        "hand-built", "", "", links, size(links), dh, g);
endfunction

// Random valid parameters of one link, as a struct: the inertia tensor of a body, turned (its
// principal moments sy+sz, sx+sz, sx+sy from second moments of mass s >= 0), friction of the
// right signs, the joint variable's unused slot left at 0.
function p = rt_random_parameters()
    p = struct();
    p.joint = bool2s(rand() < 0.3);
    p.a = 2 * rand() - 1;
    p.alpha = %pi * (2 * rand() - 1);
    p.d = (2 * rand() - 1) * (1 - p.joint);
    p.theta = %pi * (2 * rand() - 1) * p.joint;
    p.offset = 2 * rand() - 1;
    p.m = 5 * rand();
    p.r = 2 * rand(1, 3) - 1;
    [Q, R] = qr(2 * rand(3, 3) - 1);
    s = rand(1, 3);
    p.I = Q * diag([s(2) + s(3), s(1) + s(3), s(1) + s(2)]) * Q';
    p.I = (p.I + p.I') / 2;
    p.Jm = 1e-3 * rand();
    p.G = 200 * rand() - 100;
    p.B = 1e-2 * rand();
    p.Tc = [rand(), -rand()];
endfunction

// The same parameters through vandra_link, each in a random one of the forms it takes.
function l = rt_built_link(p)
    joint = p.joint;
    if rand() < 0.5 then
        names = ["revolute", "prismatic"];
        joint = names(p.joint + 1);
    end
    r = p.r;
    if rand() < 0.5 then
        r = r';
    end
    I = p.I;
    if rand() < 0.5 then
        I = [I(1, 1), I(2, 2), I(3, 3), I(1, 2), I(2, 3), I(1, 3)];
    end
    l = vandra_link(a=p.a, alpha=p.alpha, d=p.d, theta=p.theta, joint=joint, offset=p.offset, ..
        m=p.m, r=r, I=I, Jm=p.Jm, G=p.G, B=p.B, Tc=p.Tc);
endfunction

// The console output of an instruction (run in this function's scope, which sees the caller's
// variables): its lines, blank ones removed.
function text_lines = rt_console(instruction)
    file = TMPDIR + "/rt_console.txt";
    if isfile(file) then
        deletefile(file);
    end
    id = diary(file, "new");
    ierr = execstr(instruction, "errcatch");
    diary(id, "close");
    if ierr <> 0 then
        error("rt_console: " + instruction + " failed: " + lasterror());
    end
    text_lines = mgetl(file);
    text_lines(stripblanks(text_lines) == "") = [];
endfunction

// The warnings that an instruction raises, without the "WARNING: " prefix.
function texts = rt_warnings(instruction)
    text_lines = rt_console(instruction);
    texts = [];
    for line = text_lines'
        if part(line, 1:9) == "WARNING: " then
            texts($ + 1) = part(line, 10:length(line));
        end
    end
endfunction
