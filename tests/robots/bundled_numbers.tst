// <-- CLI SHELL MODE -->
// The bundled arms of vandra_model have the numbers of the C++ side's arms (arms/bundled_arms.h,
// which the tests and the benchmarks take), bit for bit: the parameter column of each model's
// standard description and its joint ranges are those that bundled_columns writes from the C++
// table. ZRL_BUNDLED_ARMS names that file.
exec(getenv("ZRL_BUNDLED_ARMS"), -1);
models = ["puma560", "stanford", "scara", "planar2"];
for name = models
    execstr("expected = zrl_bundled_" + name + ";");
    got = vandra_params(vandra_model(name));
    if ~isequal(got, expected) then
        differ = find(got <> expected);
        error(msprintf("%s: the model and the C++ table differ at rpar(%s)", name, ..
            strcat(string(differ), ", ")));
    end
    execstr("expected = zrl_bundled_" + name + "_qlim;");
    rob = vandra_model(name);
    for k = 1:size(expected, 1)
        if ~isequal(vandra_get(rob, k, "qlim"), expected(k, :)) then
            error(msprintf("%s: the model and the C++ table differ in the range of joint %d", ..
                name, k));
        end
    end
end
