// The conversion commands and the host: named arguments count as arguments, and where the count
// runs into them there is no address; a bare call gives ans; values of the host's other kinds.
exec(get_absolute_file_path("host_interface.tst") + "zrl_test_helpers.sce", -1);

for cmd = [zrl_builders; zrl_extractors]'
    zrl_check_refused(cmd + "(x = [1 2 3])", cmd + ": getVarType: Invalid argument address");
end
for cmd = zrl_angle_builders'
    zrl_check_refused(cmd + "([1 2 3], deg = ""deg"")", cmd + ": getVarType: Invalid argument address");
    assert_checkerror(cmd + "(1, 2, 3, a = 1, b = 2)", ..
        cmd + ": Wrong number of input argument(s): 1 to 4 expected.", 77);
end
zrl_check_refused("zrl_c_xyz2tr([1 2 3], deg = ""deg"")", ..
    "zrl_c_xyz2tr: Wrong number of input arguments: please consult the function help.");
for cmd = zrl_extractors'
    zrl_check_refused(cmd + "(eye(4, 4), u = ""deg"")", cmd + ": getVarType: Invalid argument address");
end

// A list with an undefined item, a struct, a cell, a function: no matrix.
l = list();
l(3) = 1;
for v = list(l, struct("a", 1), {1, 2, 3}, sin, 1:$)
    x = v;
    for cmd = zrl_builders'
        zrl_check_refused(cmd + "(x)", cmd + ": Wrong type for input argument #1: A matrix is expected.");
    end
end

// The unit text is compared on its first three characters only.
assert_checkequal(zrl_c_rpy2tr([10 20 30], "deg" + ascii(233)), zrl_c_rpy2tr([10 20 30], "deg"));
zrl_check_refused("zrl_c_rpy2tr([10 20 30], ""d"" + ascii(233) + ""g"")", ..
    "zrl_c_rpy2tr: Wrong input argument #2: deg is expected.");
