// A result the host cannot allocate. Run with the address space limited (ulimit -v 2000000):
// the inputs fit, the 4 x 4N result of 2.56 GB does not.
limit = unix_g("ulimit -v");
assert_checktrue(limit <> "unlimited" & strtod(limit) <= 2e6);   // a guard, not a result

x = zeros(2e7, 1);
T = 7;
assert_checkequal(execstr("T = zrl_c_rpy2tr(x, x, x, ""deg"")", "errcatch"), 999);
assert_checkequal(strindex(lasterror(), "zrl_c_rpy2tr: allocMatrixOfDouble: Can not allocate "), 1);
assert_checkequal(T, 7);
assert_checkequal(execstr("zrl_c_xyz2tr(x, x, x)", "errcatch"), 999);
assert_checkequal(strindex(lasterror(), "zrl_c_xyz2tr: allocMatrixOfDouble: Can not allocate "), 1);
assert_checkequal(max(abs(x)), 0);
clear x;

// The session goes on normally.
assert_checkequal(zrl_c_xyz2tr([1 2 3]), [eye(3, 3), [1; 2; 3]; 0 0 0 1]);
