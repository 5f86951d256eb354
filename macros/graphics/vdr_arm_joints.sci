// Internal to vandra_graphicslib. The joint vector q of the arm m checked (messages start with
// caller and name the argument `what`) and returned as a row: n finite reals, in any vector
// shape.
function q = vdr_arm_joints(caller, what, m, q)
    if type(q) <> 1 | ~isreal(q) | size(size(q), "*") <> 2 then
        error(msprintf("%s: %s must be a real vector of %d joint values; got %s", caller, what, ..
            m.n, vdr_describe(q)));
    end
    if size(q, "*") <> m.n | and(size(q) > 1) then
        error(msprintf("%s: %s must have %d elements (one per joint of the robot), not %s", ..
            caller, what, m.n, strcat(string(size(q)), "x")));
    end
    q = matrix(q, 1, -1);
    bad = find(~(abs(q) < %inf));
    if bad <> [] then
        error(msprintf("%s: %s(%d) is %s; every joint value must be finite", caller, what, ..
            bad(1), string(q(bad(1)))));
    end
endfunction
