// Internal to vandralib. Checks that value is a real matrix of finite doubles with one of the
// allowed shapes (rows of a matrix [rows columns]) and returns it. subject starts the message
// ("vandra_link: r (centre of mass)"), expected completes "must be ...".
function value = vdr_reals(subject, value, shapes, expected)
    shaped = %f;
    if type(value) == 1 & isreal(value) & size(size(value), "*") == 2 then
        shaped = or(and(ones(size(shapes, 1), 1) * size(value) == shapes, "c"));
    end
    if ~shaped then
        error(subject + " must be " + expected + "; got " + vdr_describe(value));
    end
    if or(isnan(value) | isinf(value)) then
        error(subject + " must be finite; got " + sci2exp(value));
    end
endfunction
