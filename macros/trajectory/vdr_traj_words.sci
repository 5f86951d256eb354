// Internal to vandratrajlib. Words as a reader lists them: "a", "a and b", "a, b and c".
function text = vdr_traj_words(words)
    words = words(:)';
    n = size(words, "*");
    if n <= 1 then
        text = strcat(words);
    else
        text = strcat(words(1:n - 1), ", ") + " and " + words(n);
    end
endfunction
