// Refusals of the conversion commands: every message, the argument it names and the order of
// the checks; bad inputs of every kind. Run under LC_ALL=C: the messages are checked in English.
exec(get_absolute_file_path("messages.tst") + "zrl_test_helpers.sce", -1);

// Arguments used by the tables.
m13 = [1 2 3];
m24 = ones(2, 4);
col3 = ones(3, 1);
col4 = ones(4, 1);
col5 = ones(5, 1);
row3 = ones(1, 3);
cplx = [1 2 3] + %i;
pages = ones(2, 3, 2);

wrong_matrix_is = "%s: Wrong type for input argument #1: A matrix is expected.";
wrong_matrix = "%s: Wrong type for input argument #1: A matrix expected.";
real_expected = "%s: Wrong type for input argument #%d: A real matrix expected.";
two_dimensional = "%s: Wrong size for input argument #%d: A two-dimensional matrix expected.";
three_columns = "%s: Wrong size for input argument #1: A three columns matrix is expected.";
scalar_expected = "%s: Wrong type for input argument #%d: A scalar expected.";
array_expected = "%s: Wrong type for input argument #%d: An array expected.";
string_expected = "%s: Wrong type for input argument #%d: A string expected.";
column_vector = "%s: Wrong size for input argument #%d: A column vector is expected.";
same_size = "%s: Wrong size for input argument. Column vectors must have the same size.";
deg_expected = "%s: Wrong input argument #%d: deg is expected.";
rows_34 = "%s: Wrong size for input argument #1: A three or a four rows matrix is expected.";
whole_stack = "%s: Wrong size for input argument #1: A (4xn) or a (3xn) columns matrix is expected.";

function message = numbered(format, argument)
    message = strsubst(format, "%d", string(argument));
endfunction

// Values that are no real two-dimensional matrix of doubles, with the message that refuses
// them (type message of the form, or one of the messages for complex and multi-page values).
not_doubles = ["""a""", "[%t %f %t]", "int8(m13)", "uint32(m13)", "sparse(m13)", "list(1, 2, 3)", ..
    "poly([1 2], ""x"")", "tlist([""t"", ""x""], 1)"];

// Matrix form and column form: all four building commands.
table = [];
for v = not_doubles
    table = [table; "%s(" + v + ")", wrong_matrix_is];
    table = [table; "%s(" + v + ", col3, col3)", numbered(scalar_expected, 1)];
    table = [table; "%s(col3, " + v + ", col3)", numbered(scalar_expected, 2)];
    table = [table; "%s(col3, col3, " + v + ")", numbered(scalar_expected, 3)];
end
table = [table
    "%s(cplx)", numbered(real_expected, 1)
    "%s(pages)", numbered(two_dimensional, 1)
    "%s(m24)", three_columns
    "%s(col3)", three_columns
    "%s([])", three_columns
    "%s(cplx.'', col3, col3)", numbered(real_expected, 1)
    "%s(col3, pages, col3)", numbered(two_dimensional, 2)
    "%s(col3, col3, cplx.'')", numbered(real_expected, 3)
    "%s(row3, ""a"", col3)", numbered(scalar_expected, 2)      // types before sizes
    "%s(col3, row3, col3)", numbered(column_vector, 2)
    "%s(row3, row3, row3)", numbered(column_vector, 1)
    "%s([], [], [])", numbered(column_vector, 1)
    "%s(col3, col3, m24)", numbered(column_vector, 3)
    "%s(col5, col5, col4)", same_size
    "%s(col5, col4, col5)", same_size
    "%s(col4, col5, col5)", same_size];
zrl_check_refusals(zrl_builders, table);

// The unit forms of the three angle commands.
table = [];
for v = not_doubles
    table = [table; "%s(" + v + ", ""deg"")", wrong_matrix];
    table = [table; "%s(" + v + ", col3, col3, ""deg"")", numbered(array_expected, 1)];
    table = [table; "%s(col3, " + v + ", col3, ""deg"")", numbered(array_expected, 2)];
    table = [table; "%s(col3, col3, " + v + ", ""deg"")", numbered(array_expected, 3)];
    if v <> """a""" then
        table = [table; "%s(m13, " + v + ")", numbered(string_expected, 2)];
        table = [table; "%s(col3, col3, col3, " + v + ")", numbered(string_expected, 4)];
    end
end
for unit = ["""Deg""", """DEG""", """rad""", """de""", """""", """ deg""", "[""deg""; ""deg""]", ..
        "[""deg"", ""rad""]", "repmat(""deg"", [1 1 2])"]
    table = [table; "%s(m13, " + unit + ")", numbered(deg_expected, 2)];
    table = [table; "%s(col3, col3, col3, " + unit + ")", numbered(deg_expected, 4)];
end
table = [table
    "%s(""a"", 1)", wrong_matrix                               // type of #1 before type of #2
    "%s(cplx, 1)", numbered(real_expected, 1)
    "%s(pages, 1)", numbered(two_dimensional, 1)
    "%s(m24, 1)", numbered(string_expected, 2)                 // type of #2 before the size
    "%s(m24, ""rad"")", three_columns                          // the size before the unit text
    "%s([], ""deg"")", three_columns
    "%s(""a"", col3, col3, 1)", numbered(array_expected, 1)
    "%s(col3, ""a"", col3, 1)", numbered(array_expected, 2)
    "%s(row3, col3, col3, 1)", numbered(string_expected, 4)
    "%s(col3, col3, cplx.'', ""deg"")", numbered(real_expected, 3)
    "%s(col3, row3, col3, ""rad"")", numbered(column_vector, 2)
    "%s(col5, col5, col4, ""rad"")", same_size];
zrl_check_refusals(zrl_angle_builders, table);

// The translation command has no unit forms.
zrl_check_refused("zrl_c_xyz2tr(m13, ""deg"")", ..
    "zrl_c_xyz2tr: Wrong number of input arguments: please consult the function help.");
assert_checkerror("zrl_c_xyz2tr(col3, col3, col3, ""deg"")", ..
    "zrl_c_xyz2tr: Wrong number of input argument(s): 1 to 3 expected.", 77);

// Extraction commands.
table = [];
for v = not_doubles
    table = [table; "%s(" + v + ")", wrong_matrix_is];
    table = [table; "%s(" + v + ", ""deg"")", wrong_matrix];
    if v <> """a""" then
        table = [table; "%s(eye(4, 4), " + v + ")", numbered(string_expected, 2)];
    end
end
for unit = ["""Deg""", """rad""", """de""", """""", "[""deg""; ""deg""]", "repmat(""deg"", [1 1 2])"]
    table = [table; "%s(eye(4, 4), " + unit + ")", numbered(deg_expected, 2)];
    table = [table; "%s(eye(3, 3), " + unit + ")", numbered(deg_expected, 2)];
end
table = [table
    "%s(eye(4, 4) + %i)", numbered(real_expected, 1)
    "%s(ones(4, 4, 2))", numbered(two_dimensional, 1)
    "%s(ones(4, 4, 2), 1)", numbered(two_dimensional, 1)     // type of #1 before type of #2
    "%s(""a"", 1)", wrong_matrix
    "%s([])", rows_34
    "%s(ones(2, 2))", rows_34
    "%s(ones(5, 5))", rows_34
    "%s(ones(1, 3))", rows_34
    "%s(ones(4, 6))", whole_stack
    "%s(ones(3, 4))", whole_stack
    "%s(ones(4, 3))", whole_stack
    "%s(ones(2, 2), 1)", numbered(string_expected, 2)        // type of #2 before the size
    "%s(ones(5, 5), ""rad"")", rows_34                       // the size before the unit text
    "%s(ones(4, 6), ""rad"")", whole_stack];
zrl_check_refusals(zrl_extractors, table);

// Argument and result counts are the host's checks.
for cmd = zrl_angle_builders'
    assert_checkerror(cmd + "()", cmd + ": Wrong number of input argument(s): 1 to 4 expected.", 77);
    assert_checkerror(cmd + "(1, 2, 3, 4, 5)", ..
        cmd + ": Wrong number of input argument(s): 1 to 4 expected.", 77);
end
for cmd = zrl_extractors'
    assert_checkerror(cmd + "()", cmd + ": Wrong number of input argument(s): 1 to 2 expected.", 77);
    assert_checkerror(cmd + "(eye(4, 4), ""deg"", 1)", ..
        cmd + ": Wrong number of input argument(s): 1 to 2 expected.", 77);
end
for cmd = [zrl_builders; zrl_extractors]'
    assert_checkerror("[a, b] = " + cmd + "(eye(4, 3))", ..
        cmd + ": Wrong number of output argument(s): 0 to 1 expected.", 78);
end

// A refusal is a real error: try/catch and execstr see it, a script stops, and the variable on
// the left keeps its value.
T = 7;
caught = %f;
try
    T = zrl_c_rpy2tr("a");
catch
    caught = %t;
    [message, number] = lasterror();
    assert_checkequal(message, "zrl_c_rpy2tr: Wrong type for input argument #1: A matrix is expected.");
    assert_checkequal(number, 999);
end
assert_checktrue(caught);
assert_checkequal(T, 7);
reached = %f;
assert_checkequal(execstr("T = zrl_c_tr2eul(ones(4, 6), ""deg""); reached = %t;", "errcatch"), 999);
assert_checkfalse(reached);
assert_checkequal(T, 7);
assert_checkequal(execstr("zrl_c_zyz2tr(col3, col3, col3, [""deg""; ""deg""]); reached = %t;", ..
    "errcatch"), 999);
assert_checkfalse(reached);

// Values of the right type that no check refuses give a defined result.
T = zrl_c_rpy2tr([%nan 0 0; 0 %inf 0; 0.1 0.2 0.3]);
assert_checkequal(size(T), [4, 12]);
assert_checkequal(T(4, :), repmat([0 0 0 1], 1, 3));
assert_checkequal(T(1:3, 4:4:12), zeros(3, 3));
assert_checktrue(isnan(T(1, 1)) & isnan(T(1, 5)));
assert_checkequal(zrl_c_rpy2tr([0.1 0.2 0.3]), zrl_block(T, 4, 3));
for cmd = zrl_extractors'
    extract = zrl_command(cmd);
    assert_checkequal(extract(%nan * ones(4, 8)), %nan * ones(2, 3));
    assert_checkequal(extract(%nan * ones(3, 3), "deg"), %nan * ones(1, 3));
    A = extract([%nan * ones(4, 4), eye(4, 4)]);
    assert_checkequal(A(2, :), extract(eye(4, 4)));
end
