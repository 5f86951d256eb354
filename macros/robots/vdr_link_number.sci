// Internal to vandralib. Checks that k numbers one of the n links of a robot.
function vdr_link_number(caller, k, n)
    if type(k) <> 1 | size(k, "*") <> 1 | ~isreal(k) then
        error(msprintf("%s: the link number must be an integer from 1 to %d; got %s", caller, ..
            n, vdr_describe(k)));
    end
    if k <> int(k) | k < 1 | k > n then
        error(msprintf("%s: the link number must be an integer from 1 to %d; got %s", caller, ..
            n, sci2exp(k)));
    end
endfunction
