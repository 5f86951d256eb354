// Internal to vandratrajlib. The sample times argument t of fname: a vector of at least two
// times, kept as it is (the vdr_traj_* commands check its values), or a number of samples
// N >= 2, which gives N times evenly over [0, 1]. span is [first; last], or [0; 1] where the
// times are not in order, so that a plan can be made for the command to refuse them.
function [t, span] = vdr_traj_times_of(fname, t)
    vdr_traj_real(fname, "t", t);
    expected = "a vector of 2 times at least, or a number of samples N >= 2";
    if size(t, "*") == 1 then
        if ~(t >= 2 & t == floor(t) & t < %inf) then
            error(msprintf("%s: t must be %s; it is %s", fname, expected, vdr_traj_number(t)));
        end
        t = linspace(0, 1, t)';
    elseif size(t, "*") == 0 | min(size(t)) > 1 then
        error(msprintf("%s: t must be %s, not %d x %d", fname, expected, size(t, 1), size(t, 2)));
    end
    span = [t(1); t($)];
    if ~(span(1) < span(2)) then
        span = [0; 1];
    end
endfunction
