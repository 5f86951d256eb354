// Internal to vandralib. What a value is, for the "got ..." part of a message: a real number or
// a string is shown as written in Scilab, anything else by its kind and size.
function text = vdr_describe(value)
    if or(type(value) == [1 10]) then
        dims = strcat(string(size(value)), "x");  // not asked of others: an mlist has no size
    end
    select type(value)
    case 1 then
        if isempty(value) then
            text = "[]";
        elseif ~isreal(value) then
            text = "a complex " + dims + " matrix";
            if size(value, "*") == 1 then
                text = "a complex number";
            end
        elseif size(value, "*") == 1 then
            text = sci2exp(value);
        else
            text = "a " + dims + " matrix";
        end
    case 10 then
        text = "a " + dims + " matrix of strings";
        if size(value, "*") == 1 then
            text = sci2exp(value);
        end
    case 4 then
        text = "a boolean";
    case 8 then
        text = "an integer of type " + typeof(value);
    case 15 then
        text = "a list";
    case 16 then
        text = "a typed list of type " + sci2exp(typeof(value));
    else
        text = "a value of type " + typeof(value);
    end
endfunction
