// Internal to vandralib. Item `item` of a robot description as vandra reads items 6 and 7: the
// first element of a real matrix, truncated toward zero.
function value = vdr_leading(prefix, rob, item, what)
    value = rob(item);
    if type(value) <> 1 | ~isreal(value) | size(size(value), "*") <> 2 | isempty(value) then
        error(msprintf("%sitem %d (%s) must be a real number; got %s", prefix, item, what, ..
            vdr_describe(value)));
    end
    value = int(value(1));
endfunction
