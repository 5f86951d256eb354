// zrl_report(text): prints a result line of a test session and appends it to the file
// ZRL_RESULT_FILE when that is set (tests/session/run_scilab.sh), so that the line is on disk
// at once: the session's own output may still be unwritten when Scilab hangs in its exit.
function zrl_report(text)
    mprintf("%s\n", text);
    file = getenv("ZRL_RESULT_FILE", "");
    if file <> "" then
        [fd, err] = mopen(file, "a");
        if err == 0 then
            mfprintf(fd, "%s\n", text);
            mclose(fd);
        end
    end
endfunction
