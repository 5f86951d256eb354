// Internal to vandralib. A table as text lines: cells (rows x columns of strings) left-aligned
// in columns two spaces apart, each line indented by two spaces.
function text_lines = vdr_columns(cells)
    widths = max(length(cells), "r");
    text_lines = [];
    for i = 1:size(cells, 1)
        line = "";
        for j = 1:size(cells, 2)
            line = line + part(cells(i, j), 1:widths(j) + 2);
        end
        text_lines(i) = "  " + stripblanks(line, %f);
    end
endfunction
