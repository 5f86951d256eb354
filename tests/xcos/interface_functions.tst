// The ZRL_* interface functions as Xcos sees them, and the palette the build exported: each block
// names its computational function as type 4, declares the real ports of its conversion, passes
// its inputs straight to its outputs and has no state or parameter; "set" keeps the block and
// "plot" draws nothing (Xcos draws the block from its style).
// Runs after the add-on's loader; needs no simulator.

loadXcosLibs();

scalars = ones(3, 2);
transform = [4 4];
// gui, computational function, input [rows cols], output [rows cols], label
blocks = list( ..
    list("ZRL_ZYZ2TR", "block_zyz2tr", scalars, transform, "ZYZ→T"), ..
    list("ZRL_XYZ2TR", "block_xyz2tr", scalars, transform, "XYZ→T"), ..
    list("ZRL_RPY2TR", "block_rpy2tr", scalars, transform, "RPY→T"), ..
    list("ZRL_EUL2TR", "block_eul2tr", scalars, transform, "EUL→T"), ..
    list("ZRL_T2ZYZ", "block_t2zyz", transform, scalars, "T→ZYZ"), ..
    list("ZRL_T2RPY", "block_t2rpy", transform, scalars, "T→RPY"), ..
    list("ZRL_T2EUL", "block_t2eul", transform, scalars, "T→EUL"));

for k = 1:size(blocks)
    [gui, sim, in_sizes, out_sizes, label] = blocks(k)(1:5);
    execstr("b = " + gui + "(""define"");");
    assert_checkequal(typeof(b), "Block");
    assert_checkequal(b.gui, gui);
    m = b.model;
    assert_checkequal(m.sim, list(sim, 4));
    assert_checkequal([m.in, m.in2], in_sizes);
    assert_checkequal(m.intyp, ones(in_sizes(:, 1)));
    assert_checkequal([m.out, m.out2], out_sizes);
    assert_checkequal(m.outtyp, ones(out_sizes(:, 1)));
    assert_checkequal(m.dep_ut, [%t %f]);
    assert_checkequal(m.blocktype, "c");
    assert_checkequal(m.evtin, []);
    assert_checkequal(m.evtout, []);
    assert_checkequal(list(m.state, m.dstate, m.odstate), list([], [], list()));
    assert_checkequal(list(m.rpar, m.ipar, m.opar), list([], [], list()));
    assert_checkequal(m.nzcross, 0);
    assert_checkequal(m.nmode, 0);
    assert_checkequal(b.graphics.style, "blockWithLabel;displayedLabel=" + label);
    assert_checkequal(size(b.graphics.in_label, "*"), size(in_sizes, 1));
    assert_checkequal(size(b.graphics.out_label, "*"), size(out_sizes, 1));
    assert_checkequal(size(b.graphics.pin, "*"), size(in_sizes, 1));
    assert_checkequal(size(b.graphics.pout, "*"), size(out_sizes, 1));

    execstr("[x, y, typ] = " + gui + "(""set"", b);");
    assert_checkequal(x, b);
    execstr("[x, y, typ] = " + gui + "(""plot"", b);");
    assert_checkequal(list(x, y, typ), list([], [], []));
end

// The palette file beside the library holds the seven blocks, in order, with existing icons and
// the blocks' own labels.
[functions, macros_dir] = libraryinfo("zrl_xcoslib");
clear pal;
load(fullfile(macros_dir, "Zerlane.sod"));
assert_checkequal(typeof(pal), "palette");
assert_checkequal(pal.name, "Robot orientation conversions (Zerlane)");
for k = 1:size(blocks)
    assert_checkequal(pal.blockNames(k), blocks(k)(1));
    assert_checktrue(isfile(pal.icons(k)));
    assert_checkequal(pal.style(k), "blockWithLabel;displayedLabel=" + blocks(k)(5));
end
assert_checkequal(size(pal.blockNames, "*"), size(blocks));
