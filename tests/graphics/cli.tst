// In scilab-cli, which has no graphics, the drawing functions refuse in one clear line, before
// they read anything else of their arguments.
rob = vandra_model("puma560");
calls = [
    "vandra_plot(rob, zeros(1, 6))", "vandra_plot"
    "vandra_plot(rob, [1 2])", "vandra_plot"
    "vandra_animate(rob, zeros(3, 6), dt=0.1)", "vandra_animate"
    "vandra_teach(rob)", "vandra_teach"
    "vandra_teach(rob, zeros(1, 6), wait=%t)", "vandra_teach"
];
for k = 1:size(calls, 1)
    assert_checktrue(execstr(calls(k, 1), "errcatch") <> 0);
    message = lasterror();
    assert_checkequal(message, calls(k, 2) + ": needs Scilab''s graphics, which scilab-cli " + ..
        "does not have; run it in scilab or scilab-adv-cli");
end
