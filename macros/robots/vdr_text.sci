// Internal to vandralib. Numbers as short text for the displays (see vdr_numbers): a scalar
// alone, a vector in brackets, the rows of a matrix separated by semicolons.
function text = vdr_text(x)
    cells = vdr_numbers(x);
    if size(x, "*") == 1 then
        text = cells;
        return
    end
    rows = [];
    for k = 1:size(x, 1)
        rows(k) = strcat(cells(k, :), " ");
    end
    text = "[" + strcat(rows, "; ") + "]";
endfunction
