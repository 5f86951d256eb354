// Model shared by the ZRL_* blocks: the C computational function `sim` (type 4: block record and
// flag), real regular ports of the sizes given as [rows cols] per row, no states, no parameters and
// no activation port of its own (it inherits the activation of its inputs). Outputs depend on the
// inputs at once, so a chain of blocks is computed in one step instead of lagging one sample.
function model = zrl_block_model(sim, in_sizes, out_sizes)
    model = scicos_model();
    model.sim = list(sim, 4);
    model.in = in_sizes(:, 1);
    model.in2 = in_sizes(:, 2);
    model.intyp = ones(in_sizes(:, 1));
    model.out = out_sizes(:, 1);
    model.out2 = out_sizes(:, 2);
    model.outtyp = ones(out_sizes(:, 1));
    model.blocktype = "c";
    model.dep_ut = [%t %f];
endfunction
