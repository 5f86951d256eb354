// Internal to vandralib. The code 0 or 1 of a choice between two words: value is one of the
// words (in any case) or already the code. subject starts the message ("vandra_robot: dh").
function code = vdr_code(subject, value, words)
    found = [];
    if type(value) == 10 & size(value, "*") == 1 then
        found = find(convstr(value) == words);
    elseif type(value) == 1 & isreal(value) & size(value, "*") == 1 then
        found = find(value == [0 1]);
    end
    if isempty(found) then
        error(msprintf("%s must be ""%s"" or ""%s"" (or 0 or 1); got %s", subject, words(1), ..
            words(2), vdr_describe(value)));
    end
    code = found - 1;
endfunction
