// <-- CLI SHELL MODE -->
// vandra_fkine and vandra_jacobian of a robot placed in the world by its base and tool:
// base * A1 ... An * tool (with "all", base * A1 ... Ak, the tool on the last frame only), and
// the Jacobian of the tool point in the world frame ("base") or the tool's ("tool"); against the
// products written out, finite differences, and, without base and tool, today's results bit for
// bit.
warning("off");  // vandra_set warns about the bundled arms' published moments

function T = rx(a)
    T = [1 0 0 0; 0 cos(a) -sin(a) 0; 0 sin(a) cos(a) 0; 0 0 0 1];
endfunction
function T = rz(a)
    T = [cos(a) -sin(a) 0 0; sin(a) cos(a) 0 0; 0 0 1 0; 0 0 0 1];
endfunction
function T = shift(p)
    T = eye(4, 4);
    T(1:3, 4) = p(:);
endfunction
// Frame k of a stack of transforms side by side.
function F = frame(T, k)
    F = T(:, 4 * k - 3:4 * k);
endfunction

base = shift([0.5 -1 3]) * rx(%pi) * rz(0.3);      // hanging from a ceiling, turned
tool = shift([0.05 -0.02 0.15]) * rx(-0.7) * rz(1.1);  // a tool beyond the flange
rand("seed", 11);
S = 4;

// A description as vandra reads it without the builders: its links as plain lists of their 25
// values, no base and no tool.
function hand = hand_built(rob)
    links = list();
    for k = 1:rob.n
        links(k) = list("link", vdr_link_values(rob.links(k)));
    end
    hand = tlist(["arm", "name", "maker", "comment", "links", "n", "dh", "gravity"], "", "", ..
        "", links, rob.n, rob.dh, rob.gravity);
endfunction

for dh = ["standard", "modified"]
    for name = ["puma560", "stanford", "scara", "planar2"]
        arm = vandra_model(name, dh);
        n = arm.n;
        Q = 2 * rand(S, n) - 1;
        placed = vandra_set(vandra_set(arm, "base", base), "tool", tool);
        what = name + ", " + dh;

        // Without base and tool, today's results to the bit: the builders' robot with the
        // identity, one of the first versions without base and tool, and a hand-built one.
        old = tlist(getfield(1, arm)(1:8), arm.name, arm.manufacturer, arm.comment, ..
            arm.links, arm.n, arm.dh, arm.gravity);
        hand = hand_built(arm);
        for other = list(old, hand)
            assert_checkequal(vandra_fkine(other, Q), vandra_fkine(arm, Q));
            assert_checkequal(vandra_fkine(other, Q, "all"), vandra_fkine(arm, Q, "all"));
            assert_checkequal(vandra_jacobian(other, Q), vandra_jacobian(arm, Q));
            assert_checkequal(vandra_jacobian(other, Q, "tool"), vandra_jacobian(arm, Q, "tool"));
        end
        // The base and tool change no torque.
        X = [Q, Q, Q];
        assert_checkequal(vandra(placed, X), vandra(arm, X));
        assert_checkequal(vandra_inertia(placed, Q), vandra_inertia(arm, Q));

        // The poses: base * A1 ... An * tool, sample by sample; with "all", base * A1 ... Ak and
        // the tool on the last.
        T0 = vandra_fkine(arm, Q);
        T = vandra_fkine(placed, Q);
        frames0 = vandra_fkine(arm, Q, "all");
        frames = vandra_fkine(placed, Q, "all");
        for s = 1:S
            assert_checkalmostequal(frame(T, s), base * frame(T0, s) * tool, 0, 1e-14);
            assert_checkequal(frame(T, s)(4, :), [0 0 0 1]);
            for k = 1:n
                want = base * frame(frames0, (s - 1) * n + k);
                if k == n then
                    want = want * tool;
                end
                assert_checkalmostequal(frame(frames, (s - 1) * n + k), want, 0, 1e-14);
            end
        end
        assert_checkequal(frame(frames, n), frame(T, 1));

        // The Jacobian of the tool point: central differences of the placed pose, in the world
        // frame; turned into the tool's frame with "tool". Several samples at once give each
        // sample's, to the bit.
        J = vandra_jacobian(placed, Q);
        assert_checkequal(vandra_jacobian(placed, Q, "base"), J);
        Jt = vandra_jacobian(placed, Q, "tool");
        h = 1e-6;
        for s = 1:S
            q = Q(s, :);
            Js = J(:, (s - 1) * n + 1:s * n);
            assert_checkequal(vandra_jacobian(placed, q), Js);
            assert_checkequal(vandra_jacobian(placed, q, "tool"), Jt(:, (s - 1) * n + 1:s * n));
            Tq = vandra_fkine(placed, q);
            R = Tq(1:3, 1:3);
            for k = 1:n
                step = zeros(1, n);
                step(k) = h;
                Tp = vandra_fkine(placed, q + step);
                Tm = vandra_fkine(placed, q - step);
                v = (Tp(1:3, 4) - Tm(1:3, 4)) / (2 * h);
                W = (Tp(1:3, 1:3) - Tm(1:3, 1:3)) / (2 * h) * R';
                w = [W(3, 2); W(1, 3); W(2, 1)];
                assert_checkalmostequal(Js(:, k), [v; w], 0, 1e-8);
            end
            assert_checkalmostequal(Jt(:, (s - 1) * n + 1:s * n), ..
                [R', zeros(3, 3); zeros(3, 3), R'] * Js, 0, 1e-14);
        end
    end
end

// A hand-built description gets its base and tool by name, for the kinematics alone: vandra
// reads no item after 8, so a base that is no transform stops the kinematics, not vandra.
arm = vandra_model("puma560");
Q = 2 * rand(2, 6) - 1;
hand = hand_built(arm);
named = tlist([getfield(1, hand), "tool", "base"], "", "", "", hand.links, 6, 0, ..
    arm.gravity, tool, base);
placed = vandra_set(vandra_set(arm, "base", base), "tool", tool);
assert_checkequal(vandra_fkine(named, Q), vandra_fkine(placed, Q));
assert_checkequal(vandra_jacobian(named, Q, "tool"), vandra_jacobian(placed, Q, "tool"));
bad = tlist([getfield(1, hand), "base"], "", "", "", hand.links, 6, 0, arm.gravity, "B");
assert_checkequal(vandra(bad, [Q, Q, Q]), vandra(arm, [Q, Q, Q]));
assert_checkerror("vandra_fkine(bad, Q)", ..
    "vandra_fkine: base must be a 4x4 homogeneous transform; got ""B""");
missing = tlist([getfield(1, hand), "tool"], "", "", "", hand.links, 6, 0, arm.gravity);
assert_checkerror("vandra_jacobian(missing, Q)", "vandra_jacobian: tool (field 9) has no value");
// A robot made by the builders has its base and tool checked by every command.
mirrored = placed;
mirrored.base = diag([1 1 -1 1]);
assert_checkerror("vandra(mirrored, [Q, Q, Q])", "vandra: base must have a rotation " + ..
    "T(1:3, 1:3) of determinant +1; it has -1, a mirror image");
