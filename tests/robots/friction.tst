// <-- CLI SHELL MODE -->
// vandra_nofriction, vandra_nodrives and vandra_model's friction choice: what they remove and
// keep, and forward dynamics that ode integrates: the six-axis arm released at rest reaches
// t = 2 s without its Coulomb friction (with it ode stops within nanoseconds); without any
// friction the arm keeps its energy, with viscous friction it loses energy.
exec(get_absolute_file_path("friction.tst") + "robot_helpers.sce", -1);

puma = vandra_model("puma560");
drive_fields = ["Jm", "G", "B", "Tc"];
function check_drives(rob, from, zeroed)
    for k = 1:rob.n
        for name = drive_fields
            if or(name == zeroed) then
                assert_checkequal(rob.links(k)(name), 0 * from.links(k)(name));
            else
                assert_checkequal(rob.links(k)(name), from.links(k)(name));
            end
        end
        // everything else unchanged
        for name = ["a", "alpha", "d", "theta", "joint", "offset", "m", "r", "I", "qlim"]
            assert_checkequal(rob.links(k)(name), from.links(k)(name));
        end
    end
    assert_checkequal(list(rob.name, rob.dh, rob.gravity, rob.base, rob.tool), ..
        list(from.name, from.dh, from.gravity, from.base, from.tool));
endfunction
check_drives(vandra_nofriction(puma), puma, "Tc");
check_drives(vandra_nofriction(puma, "coulomb"), puma, "Tc");
check_drives(vandra_nofriction(puma, "all"), puma, ["B", "Tc"]);
check_drives(vandra_nodrives(puma), puma, drive_fields);
assert_checkequal(vandra_model("puma560", friction="viscous"), vandra_nofriction(puma));
assert_checkequal(vandra_model("puma560", friction="none"), vandra_nofriction(puma, "all"));
assert_checkequal(vandra_model("puma560", friction="all"), puma);
assert_checkequal(vandra_model("puma560", "modified", "none"), ..
    vandra_nofriction(vandra_model("puma560", "modified"), "all"));
// The torques: without Coulomb friction, those of the arm at zero velocity; without drives,
// those of the links alone (no gearing: the drive terms vanish).
rand("seed", 2);
X = 4 * rand(20, 18) - 2;
friction = vandra_friction(puma, X(:, 7:12));
assert_checkalmostequal(vandra(puma, X) - vandra(vandra_nofriction(puma, "all"), X), friction, ..
    1e-10, 1e-10);
bare = puma;
for k = 1:6
    bare = vandra_set(bare, k, "G", 0);
end
assert_checkequal(vandra(vandra_nodrives(puma), X), vandra(bare, X));
// A hand-built robot comes back made as by vandra_robot.
hand = rt_hand_robot(list(rt_hand_link(rt_random_parameters()), ..
    rt_hand_link(rt_random_parameters())), 1, [0 0 9.81]);
converted = vandra_robot(hand);
assert_checkequal(vandra_nofriction(hand, "all"), vandra_nofriction(converted, "all"));
assert_checkequal(vandra_nodrives(hand), vandra_nodrives(converted));

// Refusals.
calls = list( ..
    list("vandra_nofriction(puma, ""viscous"")", ..
        "vandra_nofriction: what must be ""coulomb"" or ""all""; got ""viscous"""), ..
    list("vandra_nofriction(puma, 1)", ..
        "vandra_nofriction: what must be ""coulomb"" or ""all""; got 1"), ..
    list("vandra_nofriction()", "vandra_nofriction: the robot is missing, as in " + ..
        "vandra_nofriction(vandra_model(""puma560""))"), ..
    list("vandra_nodrives()", "vandra_nodrives: the robot is missing, as in " + ..
        "vandra_nodrives(vandra_model(""puma560""))"), ..
    list("vandra_model(""puma560"", friction=""coulomb"")", "vandra_model: friction must " + ..
        "be ""all"", ""viscous"" or ""none""; got ""coulomb"""), ..
    list("vandra_model(""puma560"", ""none"")", "vandra_model: dh (convention) must be " + ..
        """standard"" or ""modified"" (or 0 or 1); got ""none"": give the friction by name, " + ..
        "as in vandra_model(""puma560"", friction=""none"")"));
for c = 1:size(calls)
    assert_checkerror(calls(c)(1), calls(c)(2));
end

// ode over vandra_accel: the arm released at rest with no joint torque falls under gravity.
function xd = arm_motion(t, x)
    qdd = vandra_accel(rob, x(1:6)', x(7:12)', zeros(1, 6));
    xd = [x(7:12); qdd'];
endfunction
// The energy of the links and the rotors: kinetic 1/2 qd' M qd, and potential m g . p of each
// link's centre of mass p.
function E = energy(rob, x)
    E = zeros(1, size(x, 2));
    for s = 1:size(x, 2)
        q = x(1:6, s)';
        qd = x(7:12, s);
        frames = vandra_fkine(rob, q, "all");
        E(s) = qd' * vandra_inertia(rob, q) * qd / 2;
        for k = 1:6
            l = rob.links(k);
            p = frames(:, 4 * k - 3:4 * k) * [l.r'; 1];
            E(s) = E(s) + l.m * rob.gravity * p(1:3);
        end
    end
endfunction
t = linspace(0, 2, 21);
rob = vandra_nofriction(puma);
x = ode(zeros(12, 1), 0, t, arm_motion);
assert_checkequal(size(x), [12 21]);  // reached t = 2 s
assert_checkfalse(or(isnan(x)));
assert_checktrue(max(abs(x(1:6, $))) > 0.5);  // it did fall
E = energy(rob, x);
assert_checktrue(and(diff(E) < 1e-9 * max(abs(E))));  // viscous friction only takes energy
assert_checktrue(E($) < E(1) - 1);
// Without any friction nothing takes energy: it stays to the integrator's tolerance.
rob = vandra_nofriction(puma, "all");
x = ode(zeros(12, 1), 0, t, 1e-10, 1e-10, arm_motion);
assert_checkequal(size(x), [12 21]);
E = energy(rob, x);
assert_checkalmostequal(E, E(1) * ones(E), 0, 1e-6 * max(abs(E)));
