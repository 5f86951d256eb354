// Internal to vandra_graphicslib. A joint path Q of the arm m checked (messages start with
// caller): one row per sample, n finite real columns, at least one row.
function Q = vdr_arm_path(caller, m, Q)
    if type(Q) <> 1 | ~isreal(Q) | size(size(Q), "*") <> 2 | Q == [] then
        error(msprintf("%s: Q must be a real matrix with one row per sample and %d columns " + ..
            "(one per joint); got %s", caller, m.n, vdr_describe(Q)));
    end
    if size(Q, 2) <> m.n then
        error(msprintf("%s: Q must have %d columns (one per joint of the robot), not %d", ..
            caller, m.n, size(Q, 2)));
    end
    [row, column] = find(~(abs(Q) < %inf));
    if row <> [] then
        error(msprintf("%s: Q(%d, %d) is %s; every joint value must be finite", caller, ..
            row(1), column(1), string(Q(row(1), column(1)))));
    end
endfunction
