// Sample counts at the limit of the host's 32-bit sizes: 16 * N doubles must fit the element
// count of the 4 x 4N result. Needs about 5 GB (the host copies each argument of a call); skipped
// (exit 77) on a smaller machine. Run with the address space limited (ulimit -v 6000000), so that
// the accepted count fails to allocate instead of taking 17 GB.
limit = unix_g("ulimit -v");
assert_checktrue(limit <> "unlimited" & strtod(limit) <= 6e6);   // a guard, not a result
meminfo = mgetl("/proc/meminfo");
available = meminfo(grep(meminfo, "MemAvailable:"));
if strtod(tokens(available)(2)) < 8e6 then
    mprintf("skipped: less than 8 GB of memory available\n");
    exit(77);
end

// N = 2^27 is one too many.
x = zeros(2^27, 1);
T = 7;
assert_checkerror("T = zrl_c_xyz2tr(x, x, x)", ..
    "zrl_c_xyz2tr: Wrong size for input argument #1: At most 134217727 rows expected.", 999);
assert_checkequal(T, 7);
clear x;

// One fewer passes the checks and reaches the allocation.
x = zeros(2^27 - 1, 1);
assert_checkequal(execstr("T = zrl_c_rpy2tr(x, x, x, ""deg"")", "errcatch"), 999);
assert_checkequal(strindex(lasterror(), "zrl_c_rpy2tr: allocMatrixOfDouble: Can not allocate "), 1);
assert_checkequal(T, 7);
