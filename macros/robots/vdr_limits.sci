// Internal to vandralib. Joint limits [lo hi] (rad or m) as stored in a link, 1x2: a real pair,
// row or column, without NaN, lo <= hi, with room between them (lo below %inf, hi above
// -%inf); -%inf and %inf stand for no limit on that side. subject starts the messages.
function value = vdr_limits(subject, value)
    pair = %f;
    if type(value) == 1 & size(size(value), "*") == 2 then
        pair = isreal(value) & size(value, "*") == 2 & or(size(value) == 1);
    end
    if ~pair then
        error(subject + " must be 2 real values [lo hi]; got " + vdr_describe(value));
    end
    value = matrix(value, 1, 2);
    if or(isnan(value)) then
        error(subject + " must not be NaN; got " + sci2exp(value));
    end
    if ~(value(1) <= value(2) & value(1) < %inf & value(2) > -%inf) then
        error(subject + " must be [lo hi] with lo <= hi, lo < %inf and hi > -%inf; got " + ..
            sci2exp(value));
    end
endfunction
