// Internal to vandralib. Checks the name, manufacturer and comment of a robot description (a
// list of the three): single strings. prefix starts the messages ("vandra_robot: ").
function vdr_check_texts(prefix, texts)
    labels = ["name", "manufacturer", "comment"];
    for k = 1:3
        if type(texts(k)) <> 10 | size(texts(k), "*") <> 1 then
            error(prefix + labels(k) + " must be a single string; got " + ..
                vdr_describe(texts(k)));
        end
    end
endfunction
