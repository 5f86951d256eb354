// vandra_teach(..., wait=%t) as a user meets it, typed into the console of scilab-adv-cli under
// Xvfb (run_graphics.sh console, with teach_wait_driver.sh beside it): the window waits while
// the driver clicks joint 1's slider (its place is printed first, from a window of the same
// layout) and then closes the window as a window manager's close button does; meanwhile the
// arm follows the slider (the callback records every move), and the call returns the joint
// vector of the sliders when the window is closed.
exec(getenv("ZRL_SCRIPTS") + "/graphics_checks.sce", -1);
global moves; moves = list();
function record(q); global moves; moves($ + 1) = q; endfunction
rob = vandra_model("puma560"); q0 = [0.3 0.6 -1.2 0.5 0.8 0.2];
probe = vandra_teach(rob, q0); s = findobj(probe, "tag", "joint_1"); p = round(s.position .* [probe.axes_size, probe.axes_size]); delete(probe); sleep(500);
mprintf("SLIDER %d %d %d %d\n", p(1), p(2), p(3), p(4));
start = clock(); q = vandra_teach(rob, q0, wait=%t, callback=record); took = etime(clock(), start);
check("wait=%t returns a joint vector when the window is closed", size(q, "*") == 6 & winsid() == [], sci2exp(q) + " " + sci2exp(winsid()));
check("the click on joint 1''s slider moved joint 1 alone", q(1) > q0(1) & and(q(2:6) == q0(2:6)), sci2exp(q));
check("the arm followed the slider during the wait", size(moves) >= 1, msprintf("%d moves", size(moves)));
if size(moves) >= 1 then check_near("the last move shown is the joint vector returned", moves($), q, 0); end
check("it waited for the window", took > 1, msprintf("%.1f s", took));
graphics_result("teach_wait");
exit
