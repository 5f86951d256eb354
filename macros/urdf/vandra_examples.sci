// path = vandra_examples([name])
// The folder of the example files that come with the toolbox (its examples/, with a trailing
// slash), or the path of the example file name in it, such as "ur5.urdf". A name that is no
// example is refused with the list of those there are.
function path = vandra_examples(name)
    path = vdr_toolbox_root() + "examples/";
    if ~exists("name", "local") then
        return
    end
    if type(name) <> 10 | size(name, "*") <> 1 then
        error("vandra_examples: name must be the name of an example file, a single string, " + ..
            "such as ""ur5.urdf""; got " + vdr_describe(name));
    end
    known = gsort(findfiles(path), "g", "i");
    if ~or(known == name) then
        error(msprintf("vandra_examples: no example file ''%s''; the examples are %s", name, ..
            strcat("''" + known + "''", ", ")));
    end
    path = path + name;
endfunction
