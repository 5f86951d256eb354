// Internal to vandra_urdflib. Writes the document text into file (replaced if it exists), or
// refuses, as caller, with what stands in the way.
function vdr_urdf_save(caller, text, file)
    if part(text, length(text)) == ascii(10) then
        text = part(text, 1:length(text) - 1);  // mputl ends the last line itself
    end
    try
        mputl(text, file);
        return
    catch
    end
    reason = "";
    folder = fileparts(file, "path");
    if length(folder) > 1 & part(folder, length(folder)) == "/" then
        folder = part(folder, 1:length(folder) - 1);
    end
    if isdir(file) then
        reason = ": it is a folder";
    elseif folder <> "" & ~isdir(folder) then
        reason = msprintf(": there is no folder ''%s''", folder);
    end
    error(msprintf("%s: cannot write ''%s''%s", caller, file, reason));
endfunction
