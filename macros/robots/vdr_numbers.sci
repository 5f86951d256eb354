// Internal to vandralib. Each number as short text for the displays: six significant digits, a
// negative zero as 0.
function cells = vdr_numbers(x)
    x(x == 0) = 0;  // drops the sign of -0
    cells = matrix(msprintf("%.6g\n", x(:)), size(x));
endfunction
