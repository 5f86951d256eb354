// <-- CLI SHELL MODE -->
// The refusals of vandra_inertia, vandra_gravity, vandra_coriolis, vandra_friction, vandra_accel,
// vandra_fkine and vandra_jacobian: every message exact, never a result; bad robot descriptions
// with vandra's own decoding messages; singular mass matrices; no samples; results larger than a
// Scilab matrix.
exec(get_absolute_file_path("terms_errors.tst") + "terms_helpers.sce", -1);

arm = vandra_model("planar2");   // Naxis = 2
Q = [0.1 0.2; 0.3 0.4; 0.5 0.6];
g = [0 0 9.81];
F = ones(6, 1);

// The argument counts are the host's own checks (error 77).
counts = [
    "vandra_inertia(arm)", "vandra_inertia: Wrong number of input argument(s): 2 expected."
    "vandra_inertia(arm, Q, Q)", "vandra_inertia: Wrong number of input argument(s): 2 expected."
    "vandra_gravity(arm)", "vandra_gravity: Wrong number of input argument(s): 2 to 3 expected."
    "vandra_gravity(arm, Q, g, g)", "vandra_gravity: Wrong number of input argument(s): 2 to 3 expected."
    "vandra_coriolis(arm, Q)", "vandra_coriolis: Wrong number of input argument(s): 3 expected."
    "vandra_friction()", "vandra_friction: Wrong number of input argument(s): 2 expected."
    "vandra_accel(arm, Q, Q)", "vandra_accel: Wrong number of input argument(s): 4 to 6 expected."
    "vandra_accel(arm, Q, Q, Q, g, F, F)", "vandra_accel: Wrong number of input argument(s): 4 to 6 expected."
    "vandra_fkine(arm)", "vandra_fkine: Wrong number of input argument(s): 2 to 3 expected."
    "vandra_jacobian(arm, Q, ""tool"", 1)", "vandra_jacobian: Wrong number of input argument(s): 2 to 3 expected."
];
for k = 1:size(counts, 1)
    td_assert_refused(counts(k, 1), counts(k, 2), 77);
end

function m = not_real(command, position, name)
    m = msprintf("%s: argument %d (%s) must be a real matrix", command, position, name);
endfunction
function m = not_flat(command, position, name)
    m = not_real(command, position, name) + " with two dimensions";
endfunction
// A joint matrix of the wrong size names the argument, the size expected and the size given;
// one with Naxis rows gets the hint that it holds a column per sample.
function m = transposed(m, rows, cols, name)
    if rows == 2 & cols <> 2 then
        m = m + ": one column per sample? Give " + name + "'' instead";
    end
endfunction
function m = columns(command, position, name, rows, cols)
    m = transposed(msprintf("%s: argument %d (%s) must have 2 columns (Naxis), one row per " + ..
        "sample; got %d x %d", command, position, name, rows, cols), rows, cols, name);
endfunction
function m = rows(command, position, name, first, first_rows, rows, cols)
    m = transposed(msprintf("%s: argument %d (%s) must be %d x 2 like %s (one row per " + ..
        "sample, Naxis columns); got %d x %d", command, position, name, first_rows, first, ..
        rows, cols), rows, cols, name);
endfunction

no_gravity = "%s: argument %d (g) must hold 3 values, the acceleration of the base; got %d x %d";
no_load = "%s: argument %d (Fext) must hold 6 values, the force and moment [fx fy fz nx ny nz]; " + ..
    "got %d x %d";
cases = [
    // Joint matrices: a real matrix of doubles with two dimensions, Naxis columns, the rows of
    // the first; an empty one has no samples, whatever it was made as.
    "vandra_inertia(arm, ""Q"")", not_real("vandra_inertia", 2, "Q")
    "vandra_inertia(arm, int8(Q))", not_real("vandra_inertia", 2, "Q")
    "vandra_inertia(arm, Q > 0)", not_real("vandra_inertia", 2, "Q")
    "vandra_inertia(arm, list(Q))", not_real("vandra_inertia", 2, "Q")
    "vandra_inertia(arm, Q + %i)", not_flat("vandra_inertia", 2, "Q")
    "vandra_inertia(arm, ones(3, 2, 2))", not_flat("vandra_inertia", 2, "Q")
    "vandra_inertia(arm, ones(3, 3))", columns("vandra_inertia", 2, "Q", 3, 3)
    "vandra_inertia(arm, Q'')", columns("vandra_inertia", 2, "Q", 2, 3)
    "vandra_gravity(arm, ones(1, 6))", columns("vandra_gravity", 2, "Q", 1, 6)
    "vandra_gravity(arm, [0.1; 0.2])", columns("vandra_gravity", 2, "Q", 2, 1)
    "vandra_coriolis(arm, Q, Q(1:2, :))", rows("vandra_coriolis", 3, "QD", "Q", 3, 2, 2)
    "vandra_coriolis(arm, Q, Q'')", rows("vandra_coriolis", 3, "QD", "Q", 3, 2, 3)
    "vandra_coriolis(arm, Q, ones(3, 1))", rows("vandra_coriolis", 3, "QD", "Q", 3, 3, 1)
    "vandra_coriolis(arm, Q, [])", rows("vandra_coriolis", 3, "QD", "Q", 3, 0, 0)
    "vandra_coriolis(arm, [], Q)", rows("vandra_coriolis", 3, "QD", "Q", 0, 3, 2)
    "vandra_coriolis(arm, Q, ""QD"")", not_real("vandra_coriolis", 3, "QD")
    "vandra_friction(arm, ""QD"")", not_real("vandra_friction", 2, "QD")
    "vandra_friction(arm, ones(3, 3))", columns("vandra_friction", 2, "QD", 3, 3)
    "vandra_accel(arm, Q, Q, ""TAU"")", not_real("vandra_accel", 4, "TAU")
    "vandra_accel(arm, Q, Q, Q(1, :))", rows("vandra_accel", 4, "TAU", "Q", 3, 1, 2)
    "vandra_accel(arm, Q, Q + %i, Q)", not_flat("vandra_accel", 3, "QD")
    "vandra_accel(arm, Q, Q, ones(3, 1))", rows("vandra_accel", 4, "TAU", "Q", 3, 3, 1)
    "vandra_fkine(arm, %t)", not_real("vandra_fkine", 2, "Q")
    "vandra_jacobian(arm, ones(2, 5))", columns("vandra_jacobian", 2, "Q", 2, 5)
    // Gravity and the tip load: a real matrix of 3 and 6 elements, of any shape.
    "vandra_gravity(arm, Q, ""down"")", not_real("vandra_gravity", 3, "g")
    "vandra_gravity(arm, Q, [1 2])", msprintf(no_gravity, "vandra_gravity", 3, 1, 2)
    "vandra_gravity(arm, Q, [])", msprintf(no_gravity, "vandra_gravity", 3, 0, 0)
    "vandra_gravity(arm, Q, g + %i)", not_flat("vandra_gravity", 3, "g")
    "vandra_accel(arm, Q, Q, Q, ones(2, 2))", msprintf(no_gravity, "vandra_accel", 5, 2, 2)
    "vandra_accel(arm, Q, Q, Q, g, ones(1, 5))", msprintf(no_load, "vandra_accel", 6, 1, 5)
    "vandra_accel(arm, Q, Q, Q, g, ones(7, 1))", msprintf(no_load, "vandra_accel", 6, 7, 1)
    "vandra_accel(arm, Q, Q, Q, g, list(1))", not_real("vandra_accel", 6, "Fext")
    "vandra_accel(arm, Q, Q, Q, g, ones(6, 1, 2))", not_flat("vandra_accel", 6, "Fext")
    // The words, exactly.
    "vandra_fkine(arm, Q, ""All"")", "vandra_fkine: argument 3 must be ""all"""
    "vandra_fkine(arm, Q, ""tool"")", "vandra_fkine: argument 3 must be ""all"""
    "vandra_fkine(arm, Q, ""alle"")", "vandra_fkine: argument 3 must be ""all"""
    "vandra_fkine(arm, Q, ""al"")", "vandra_fkine: argument 3 must be ""all"""
    "vandra_fkine(arm, Q, 1)", "vandra_fkine: argument 3 must be ""all"""
    "vandra_fkine(arm, Q, [""all"", ""all""])", "vandra_fkine: argument 3 must be ""all"""
    "vandra_jacobian(arm, Q, ""world"")", "vandra_jacobian: argument 3 must be ""base"" or ""tool"""
    "vandra_jacobian(arm, Q, """")", "vandra_jacobian: argument 3 must be ""base"" or ""tool"""
    "vandra_jacobian(arm, Q, ""tools"")", "vandra_jacobian: argument 3 must be ""base"" or ""tool"""
    "vandra_jacobian(arm, Q, ""bas"")", "vandra_jacobian: argument 3 must be ""base"" or ""tool"""
    "vandra_jacobian(arm, Q, 0)", "vandra_jacobian: argument 3 must be ""base"" or ""tool"""
];
for k = 1:size(cases, 1)
    td_assert_refused(cases(k, 1), cases(k, 2));
end
// The same values in the right shapes are accepted, so each refusal above is the one rule.
assert_checkequal(size(vandra_accel(arm, Q, Q, Q, g, ones(2, 3))), [3 2]);
assert_checkequal(size(vandra_jacobian(arm, Q, "tool")), [6 6]);
assert_checkequal(size(vandra_fkine(arm, Q, "all")), [4 24]);

// A bad robot description gets the messages of vandra's decoder, with the command's name, before
// any other argument is looked at.
commands = ["vandra_inertia(bad, ""Q"")", "vandra_gravity(bad, ""Q"")", ..
    "vandra_coriolis(bad, ""Q"", ""QD"")", "vandra_friction(bad, ""QD"")", ..
    "vandra_accel(bad, ""Q"", ""QD"", ""TAU"")", "vandra_fkine(bad, ""Q"")", ..
    "vandra_jacobian(bad, ""Q"")"];
descriptions = list(list(1, 2), tlist(["robot", "name"]));
function bad = changed(rob, item, value)
    bad = rob;
    bad(item) = value;
endfunction
descriptions($ + 1) = changed(arm, 5, [1 2]);
descriptions($ + 1) = changed(arm, 6, 3);
descriptions($ + 1) = changed(arm, 6, -1);
descriptions($ + 1) = changed(arm, 7, 2);
descriptions($ + 1) = changed(arm, 8, [0 9.81]);
descriptions($ + 1) = changed(arm, 8, "down");
link = arm.links(2);
link(6) = 2;   // joint type
descriptions($ + 1) = changed(arm, 5, list(arm.links(1), link));
link = arm.links(1);
link(9) = 1 + %i;   // mass
descriptions($ + 1) = changed(arm, 5, list(link, arm.links(2)));
for d = 1:size(descriptions)
    bad = descriptions(d);
    ierr = execstr("vandra(bad, ""X"")", "errcatch");
    assert_checkequal(ierr, 999);
    expected = lasterror();
    for c = commands
        name = part(c, 1:strindex(c, "(") - 1);
        td_assert_refused(c, strsubst(expected, "vandra:", name + ":"));
    end
end

// A singular mass matrix is refused, naming the first such sample and its joint: a massless last
// link without drives has nothing to accelerate, at every sample; a NaN angle in one sample.
first = arm.links(1);
massless = vandra_robot(list(first, vandra_link(a=0.5)));
td_assert_refused("vandra_accel(massless, Q, Q, Q)", ..
    "vandra_accel: the mass matrix of sample 1 is singular at joint 2");
td_assert_refused("vandra_accel(vandra_robot(vandra_link(a=1)), 0, 0, 1)", ..
    "vandra_accel: the mass matrix of sample 1 is singular at joint 1");
with_nan = Q;
with_nan(3, 2) = %nan;
td_assert_refused("vandra_accel(arm, with_nan, Q, Q)", ..
    "vandra_accel: the mass matrix of sample 3 is singular at joint 1");
// With a rotor the same link can be accelerated.
rotor = vandra_robot(list(first, vandra_link(a=0.5, Jm=1e-3, G=10)));
qdd = vandra_accel(rotor, Q, Q, Q);
assert_checkfalse(or(isnan(qdd) | isinf(qdd)));

// No samples: an empty result from every command and form, also for a robot without links.
empty_robot = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ..
    "", "", "", list(), 0, 0, [0 0 9.81]);
for rob = list(arm, vandra_model("puma560"), empty_robot)
    none = zeros(0, rob.n);
    assert_checkequal(vandra_inertia(rob, none), []);
    assert_checkequal(vandra_gravity(rob, none), []);
    assert_checkequal(vandra_gravity(rob, none, g), []);
    assert_checkequal(vandra_coriolis(rob, none, none), []);
    assert_checkequal(vandra_friction(rob, none), []);
    assert_checkequal(vandra_accel(rob, none, none, none), []);
    assert_checkequal(vandra_accel(rob, none, none, none, g, F), []);
    assert_checkequal(vandra_fkine(rob, none), []);
    assert_checkequal(vandra_fkine(rob, none, "all"), []);
    assert_checkequal(vandra_jacobian(rob, none), []);
    assert_checkequal(vandra_jacobian(rob, none, "tool"), []);
end

// A result larger than a Scilab matrix can hold is refused before anything is allocated: the
// mass matrices of 600 samples of a 2000-link robot would be 2000 x 1200000.
l = list("link", 0.1, 0, 0, 0, 0, 0, 0, 1, [0 0 0], eye(3, 3), 0, 0, 0, [0 0]);
links = list();
for k = 1:2000
    links(k) = l;
end
long = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ..
    "long", "", "", links, 2000, 0, [0 0 9.81]);
td_assert_refused("vandra_inertia(long, zeros(600, 2000))", "vandra_inertia: the result for " + ..
    "600 samples, 2000 x 1200000, has more elements than a Scilab matrix holds (2147483647)");
assert_checkequal(size(vandra_inertia(long, zeros(1, 2000))), [2000 2000]);

// A robot's name where the robot goes, the usual first mistake, says what to pass instead.
hint = "argument 1 (robot) must be a robot description such as vandra_model(""puma560""); got ";
for c = commands
    name = part(c, 1:strindex(c, "(") - 1);
    td_assert_refused(strsubst(c, "bad", """puma560"""), name + ": " + hint + """puma560""");
end
td_assert_refused("vandra_gravity([""puma560"", ""scara""], Q)", ..
    "vandra_gravity: " + hint + "a matrix of strings");
// A link where the robot goes, says how to make a robot of it.
for c = commands
    name = part(c, 1:strindex(c, "(") - 1);
    td_assert_refused(strsubst(c, "bad", "vandra_link(a=1)"), name + ": " + hint + ..
        "a link (vandra_link): vandra_robot(link) makes a robot of it");
end

// Joint angles beyond 2*pi look like degrees: one warning per call, naming the first such value
// of a revolute joint (joint by joint), the values used as given. Prismatic joints and
// velocities hold no angles; warning("off") silences it.
function texts = warnings_of(instruction)
    file = TMPDIR + "/terms_warnings.txt";
    if isfile(file) then
        deletefile(file);
    end
    id = diary(file, "new");
    execstr(instruction);
    diary(id, "close");
    texts = mgetl(file);
    texts = texts(part(texts, 1:9) == "WARNING: ");
endfunction
stanford = vandra_model("stanford");
degrees = [0 0 0.5 0 45 0; 0 120 0 0 0 0];
told = "WARNING: vandra_gravity: Q(2, 2) = 120 is beyond 2*pi for revolute joint 2: joint " + ..
    "angles are in radians (120 degrees is 2.0944 rad)";
assert_checkequal(warnings_of("vandra_gravity(stanford, degrees);"), told);
warning("off");
tau = vandra_gravity(stanford, degrees);
warning("on");
assert_checkequal(tau, vandra(stanford, [degrees, zeros(2, 12)]));
assert_checkequal(warnings_of("vandra_fkine(stanford, [0 0 0 0 0 -7]);"), ..
    "WARNING: vandra_fkine: Q(1, 6) = -7 is beyond 2*pi for revolute joint 6: joint angles " + ..
    "are in radians (-7 degrees is -0.122173 rad)");
quiet = list("vandra_gravity(stanford, [0 0 90 0 0 0]);", ..   // a prismatic joint
    "vandra_inertia(stanford, [6.28 -6.28 0 %pi 0 2*%pi]);", ..  // within 2*pi
    "vandra_coriolis(arm, Q, 100 * Q);", "vandra_friction(arm, 100 * Q);", ..  // velocities
    "vandra_jacobian(arm, [%inf %nan]);", ..
    "warning(""off""); vandra_accel(arm, 90 * Q, Q, Q); warning(""on"");");
for k = 1:size(quiet)
    assert_checkequal(warnings_of(quiet(k)), []);
end
assert_checkequal(size(warnings_of("vandra_accel(arm, 90 * Q, Q, Q);"), "*"), 1);
