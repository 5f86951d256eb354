// <-- CLI SHELL MODE -->
// The native commands read a robot made by the builders as the robot functions read it: every
// field changed by hand (Scilab assigns an existing field of a typed list without asking) is
// read as vandra_set would store it, to the bit, or refused with the robot functions' message
// after the command's name. The reference is vdr_read_robot, the one reading of a robot of every
// robot function.
exec(get_absolute_file_path("native_reading.tst") + "robot_helpers.sce", -1);
warning("off");  // vandra_robot and vandra_set warn about the bundled arms' published moments

rand("seed", 5);
X = 2 * rand(1, 18) - 1;
Q = X(1:6);
// Each native command with the robot x of nl links: instruction and name.
natives = [
    "vandra(x, X(1:3 * nl))", "vandra"
    "vandra_params(x)", "vandra_params"
    "vandra_inertia(x, Q(1:nl))", "vandra_inertia"
    "vandra_gravity(x, Q(1:nl))", "vandra_gravity"
    "vandra_coriolis(x, Q(1:nl), Q(1:nl))", "vandra_coriolis"
    "vandra_friction(x, Q(1:nl))", "vandra_friction"
    "vandra_accel(x, Q(1:nl), Q(1:nl), Q(1:nl))", "vandra_accel"
    "vandra_fkine(x, Q(1:nl))", "vandra_fkine"
    "vandra_fkine(x, Q(1:nl), ""all"")", "vandra_fkine"
    "vandra_jacobian(x, Q(1:nl))", "vandra_jacobian"
    "vandra_jacobian(x, Q(1:nl), ""tool"")", "vandra_jacobian"];

// The result of an instruction on x, or its message.
function outcome = outcome_of(instruction, x, X, Q)
    nl = size(x.links);
    ierr = execstr("outcome = " + instruction + ";", "errcatch");
    if ierr <> 0 then
        outcome = lasterror();
    end
endfunction

// Every native command (or those of rows) on x gives what it gives on the robot that the robot
// functions read from x, bit for bit, or their message after its name.
function same_as_robot_functions(x, what, rows)
    if argn(2) < 3 then
        rows = 1:size(natives, 1);
    end
    for c = rows
        [instruction, name] = (natives(c, 1), natives(c, 2));
        if execstr("y = vdr_read_robot(name + "": "", x);", "errcatch") == 0 then
            expected = outcome_of(instruction, y, X, Q);
        else
            expected = lasterror();
        end
        got = outcome_of(instruction, x, X, Q);
        if type(expected) == 10 | type(got) == 10 then
            if type(got) <> type(expected) | got <> expected then
                error(msprintf("%s, %s: ""%s"" where the robot functions give ""%s""", what, ..
                    instruction, string(got(1)), string(expected(1))));
            end
        elseif or(size(got) <> size(expected)) | ..
            or(got <> expected & ~(isnan(got) & isnan(expected))) then
            error(msprintf("%s, %s: other values than on the robot read", what, instruction));
        end
    end
endfunction

// The issue's example: three principal values written into I by hand, read as the tensor that
// vandra_set stores (not item by item, which shifted the drive parameters into the inertia and
// gave 87.8 N m where vandra_set gives 32.3).
puma = vandra_model("puma560");
r = puma;
r.links(2).I = [1 2 3];
X0 = [zeros(1, 6), ones(1, 12)];
assert_checkequal(vandra(r, X0), vandra(vandra_set(puma, 2, "I", [1 2 3]), X0));
same_as_robot_functions(r, "the example of the principal values");
r = puma;
r.links(2).m = -3;
assert_checkerror("vandra(r, X0)", "vandra: link 2: m (mass) must be 0 or more; got -3");
r = puma;
r.links(2).r = [1 2];
assert_checkerror("vandra_gravity(r, Q)", "vandra_gravity: link 2: r (centre of mass) must " + ..
    "be 3 real values; got a 1x2 matrix");

// Edits of every field of a link, in the other forms that vandra_set takes and in values and
// kinds that it refuses: link 2 of a two-link arm (revolute), link 3 of the Stanford arm
// (prismatic). Each edit: the link, the field, the value.
deff("y = f(x)", "y = x");
kinds = list("x", ["revolute", "x"], [1 2], zeros(1, 1, 2), %nan, %inf, -%inf, 1 + %i, ..
    [1 %i], int8(1), uint16(2), %t, list(1), tlist(["thing", "a"], 1), mlist(["other"]), ..
    struct("a", 1), {1}, %s, sparse(1), sparse(%t), sin, f, 1:$, []);
fields = ["a", "alpha", "d", "theta", "joint", "aux", "offset", "m", "r", "I", "Jm", "G", "B", ..
    "Tc", "qlim"];
edits = list();
for field = fields
    for k = 1:size(kinds)
        edits($ + 1) = list(2, field, kinds(k));
    end
end
odd_values = list( ..
    list("a", -0.2), list("a", 1/3), list("alpha", %pi), list("d", 1e-20), list("d", -1/7), ..
    list("theta", 0.3), list("theta", -0), list("joint", "Prismatic"), list("joint", "REVOLUTE"), ..
    list("joint", 0), list("joint", 1), list("joint", 2), list("joint", 0.5), ..
    list("joint", "rotary"), list("joint", -0), list("aux", 2.5), list("aux", -1e10), ..
    list("offset", 0.1), list("m", 4), list("m", -1/3), list("m", -0), list("m", 0), ..
    list("r", [0.1; 0.2; 0.3]), list("r", [1 2 3 4]), list("r", [0; %nan; 0]), ..
    list("I", [1 2 3]), list("I", [2; 2; 3]), list("I", [1 2 3 0.1 0.2 0.3]), ..
    list("I", [2 2 3 0.5 0 0]'), list("I", [1 -2 1]), list("I", [1 2; 3 4]), ..
    list("I", [1 0.5 0; 0 1 0; 0 0 1]), list("I", [1 1 0; 1 1 0; 0 0 1]), ..
    list("I", [1 2 0; 2 1 0; 0 0 1]), list("I", [1 2 3] * 1e-12), list("I", [0 0 0]), ..
    list("I", [1 0 %nan]), list("I", eye(3, 3) * %inf), list("I", [1 2 3 4 5 6 7 8 9]), ..
    list("Jm", 1e-3), list("Jm", -1), list("G", -20), list("G", 1e300), list("B", 0.01), ..
    list("B", -0.5), list("Tc", 0.2), list("Tc", -0.2), list("Tc", -0), list("Tc", [0.3; -0.1]), ..
    list("Tc", [0.1 0.2]), list("Tc", [-0.1 -0.2]), list("Tc", [0 0]), list("Tc", [1 2 3]), ..
    list("Tc", [0.1 %nan]), list("qlim", [-1; 1]), list("qlim", [0 %inf]), ..
    list("qlim", [1 -1]), list("qlim", [%nan 1]), list("qlim", [%inf %inf]), ..
    list("qlim", [-%inf -%inf]), list("qlim", [-%inf %inf]), list("qlim", 3), ..
    list("qlim", [1 2; 3 4]));
for k = 1:size(odd_values)
    edits($ + 1) = list(2, odd_values(k)(1), odd_values(k)(2));
end
// A prismatic link: its d is the variable, its theta a constant.
edits($ + 1) = list(3, "d", 0.5);
edits($ + 1) = list(3, "theta", 0.5);
edits($ + 1) = list(3, "joint", "revolute");
edits($ + 1) = list(3, "joint", 0);
planar = vandra_model("planar2");
stanford = vandra_model("stanford");
for k = 1:size(edits)
    [link, field, value] = edits(k)(1:3);
    x = planar;
    if link == 3 then
        x = stanford;
    end
    x.links(link)(field) = value;
    same_as_robot_functions(x, msprintf("link %d: %s = %s", link, field, vdr_describe(value)));
end

// Links that are no longer vandra_link's: fields renamed, added or removed by other means than
// an assignment; and the links of the first toolbox versions, without joint limits.
x = planar;
x.links(2) = tlist(["vlink", "a", "b"], 1, 2);
same_as_robot_functions(x, "a vlink of other fields");
x = planar;
l = x.links(2);
x.links(2) = tlist(["vlink", fields(1:14)], l.a, l.alpha, l.d, l.theta, l.joint, l.aux, ..
    l.offset, l.m, l.r, l.I, l.Jm, l.G, l.B, l.Tc);
same_as_robot_functions(x, "a link of the first versions");
x.links(2).I = [1 2 3];
same_as_robot_functions(x, "a link of the first versions, its I edited");
x = planar;
names = getfield(1, x.links(2));
names(9) = "mass";
x.links(2) = setfield(1, names, x.links(2));
same_as_robot_functions(x, "a field renamed");

// Edits of the robot's own fields: the number of links, the convention, the gravity, the base
// and the tool.
turned = [0 -1 0 1; 1 0 0 2; 0 0 1 0; 0 0 0 1];
nearly = turned;
nearly(1:3, 1:3) = nearly(1:3, 1:3) * (1 + 1e-8);
almost = turned;
almost(1:3, 1:3) = almost(1:3, 1:3) * (1 + 1e-10);
robot_edits = list( ..
    list("n", 1), list("n", 3), list("n", [2 2]), list("n", "2"), list("n", 2.5), ..
    list("n", complex(2, 0)), list("n", complex(2, 1)), list("n", %t), ..
    list("dh", 1), list("dh", 2), list("dh", "modified"), list("dh", ["a", "b"]), ..
    list("dh", %t), list("dh", -0), list("dh", complex(1, 0)), list("dh", 0.5), ..
    list("gravity", [0; 0; 9.81]), list("gravity", [0 9.81]), list("gravity", [0 %inf 0]), ..
    list("gravity", [0; %nan; 0]), list("gravity", "g"), list("gravity", int8([0 0 9])), ..
    list("base", turned), list("base", almost), list("base", nearly), list("base", eye(3, 3)), ..
    list("base", [eye(3, 4); 0 0 0.5 1]), list("base", 2 * eye(4, 4)), ..
    list("base", diag([1 1 -1 1])), list("base", [eye(3, 3), [0; 0; %nan]; 0 0 0 1]), ..
    list("base", eye(4, 4) * %i), list("base", "B"), list("tool", turned), ..
    list("tool", [eye(3, 4); 0 0 1e-12 1]), list("tool", diag([-1 -1 1 1])), ..
    list("tool", diag([-1 1 1 1])), list("tool", list()));
for k = 1:size(robot_edits)
    [field, value] = robot_edits(k)(1:2);
    x = planar;
    x(field) = value;
    same_as_robot_functions(x, msprintf("%s = %s", field, vdr_describe(value)));
end
// A robot of the first toolbox versions, without base and tool, and its links' edits.
old = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ..
    "old", "", "", planar.links, 2, 0, [0 9.81 0]);
same_as_robot_functions(old, "a robot of the first versions");
old.links(1).Tc = 0.5;
same_as_robot_functions(old, "a robot of the first versions, its Tc edited");

// The values in the messages are written as sci2exp writes them, under the display format in
// effect: random values of every magnitude as a revolute link's theta. (Beyond 18 digits the host
// picks its last digits by rules of its own; the commands may then differ in the last digit.)
values = [(2 * rand(1, 60) - 1) .* 10 .^ round(40 * rand(1, 60) - 20), 1 ./ (1:12), ..
    10 .^ (-12:12), 123456789, 99999999.5, 1e8, 100000001, 1 - %eps, %pi * 1e5, -1e-300];
for f = list(list("v", 10), list("v", 6), list("v", 16), list("v", 18), list("e", 12))
    format(f(1), f(2));
    for v = values
        x = planar;
        x.links(1).theta = v;
        same_as_robot_functions(x, msprintf("theta = %.17g under format(%s, %d)", v, f(1), ..
            f(2)), 1);
    end
    x = planar;
    x.links(2).I = [1 0.5 0; 0 1 0; 0 0 1] / 3;
    same_as_robot_functions(x, "an asymmetric tensor under format(" + f(1) + ")", 1);
end
format("v", 10);

// A vlink in a hand-built robot is checked too, and read as vandra_set stores it.
hand = rt_hand_robot(list(planar.links(1), rt_hand_link(rt_random_parameters())), 0, ..
    [0 0 9.81]);
hand.links(1).I = [1 2 3];
same_as_robot_functions(hand, "a vlink of a hand-built robot");
hand.links(1).m = -1;
assert_checkerror("vandra(hand, X(1:6))", "vandra: link 1: m (mass) must be 0 or more; got -1");

// The robot's texts: single strings.
for edit = list(list("name", 3), list("manufacturer", ["a", "b"]), list("comment", %t), ..
    list("name", "renamed"), list("comment", list()))
    x = planar;
    x(edit(1)) = edit(2);
    same_as_robot_functions(x, edit(1) + " = " + vdr_describe(edit(2)));
end
