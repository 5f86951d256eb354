// l = vandra_link(a=..., alpha=..., d=..., theta=..., joint=..., offset=..., m=..., r=..., I=...,
//                 Jm=..., G=..., B=..., Tc=..., qlim=...)
// One link of a serial robot for vandra, from named arguments; each one left out takes its
// default: 0, a revolute joint, no mass and no inertia, no drive, no joint limits. The result is
// a typed list of type "vlink" whose items 2 to 15 are the parameters in the order vandra reads
// them (a, alpha, d, theta, joint type, aux = 0, offset, m, r, I, Jm, G, B, Tc), each in its own
// item, so that l.m and the like read them; item 16 holds the joint limits [lo hi], which vandra
// does not read. Every parameter is checked; an error names it. An angle beyond 2*pi warns.
function l = vandra_link(v1__, v2__, v3__, v4__, v5__, v6__, v7__, v8__, v9__, v10__, v11__, ..
    v12__, v13__, v14__, v15__, v16__, v17__)
    given__ = who("local");
    given__ = given__(exists(given__, "local") == 1);
    [fields__, parameters__] = vdr_link_fields();
    vdr_named("vandra_link", given__, parameters__, "vandra_link(a=0.5, m=2)");
    if ~exists("a", "local") then a = 0; end
    if ~exists("alpha", "local") then alpha = 0; end
    if ~exists("d", "local") then d = 0; end
    if ~exists("theta", "local") then theta = 0; end
    if ~exists("joint", "local") then joint = "revolute"; end
    if ~exists("offset", "local") then offset = 0; end
    if ~exists("m", "local") then m = 0; end
    if ~exists("r", "local") then r = [0 0 0]; end
    if ~exists("I", "local") then I = zeros(3, 3); end
    if ~exists("Jm", "local") then Jm = 0; end
    if ~exists("G", "local") then G = 0; end
    if ~exists("B", "local") then B = 0; end
    if ~exists("Tc", "local") then Tc = [0 0]; end
    if ~exists("qlim", "local") then qlim = [-%inf %inf]; end
    l = tlist(fields__, a, alpha, d, theta, joint, 0, offset, m, r, I, Jm, G, B, Tc, qlim);
    l = vdr_check_link("vandra_link: ", l);
    vdr_warn_angles("vandra_link: ", l, parameters__);
endfunction
