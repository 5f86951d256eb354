// <-- CLI SHELL MODE -->
// How vandra reads a robot description: which items count, how link items fill the parameter
// slots, and how counts and codes are truncated.
exec(get_absolute_file_path("decoding.tst") + "robots.sce", -1);

rand("seed", 3);
X = 2 * rand(5, 6, "uniform") - 1;  // five samples of [Q QD QDD] for two joints
arm = vd_planar_arm(0);
reference = vandra(arm, X);

// Items 2 to 4 and those after 8 are not read; nor is item 1 of a link description.
odd = arm;
odd(2) = list("anything", 1);
odd(3) = %t;
odd(4) = int8([1 2 3]);
odd(9) = "a ninth item";
odd(10) = list();
links = odd(5);
links(1)(1) = 42;
links(2)(1) = list("a", 1);
odd(5) = links;
assert_checkequal(vandra(odd, X), reference);

// A robot description typed list may bear any type name and field names.
renamed = tlist(["arm", "a", "b", "c", "d", "e", "f", "g"], 1, 2, 3, arm(5), 2, 0, arm(8));
assert_checkequal(vandra(renamed, X), reference);

// Only the concatenation of a link's items counts: all 25 values in one item, r and I in one
// item of 12, r as a column, an item split in two.
flat = list();
for k = 1:2
    flat(k) = list("flat", vd_flatten(arm(5)(k)));
end
split = arm;
split(5) = flat;
assert_checkequal(vandra(split, X), reference);
for k = 1:2
    l = arm(5)(k);
    flat(k) = list("mixed", l(2), [l(3) l(4)], [l(5) l(6) l(7) l(8) l(9)], [l(10)(:); l(11)(:)], ..
        l(12), l(13), l(14), l(15)(1), l(15)(2));
end
split(5) = flat;
assert_checkequal(vandra(split, X), reference);
column = arm;
column(5)(1)(10) = arm(5)(1)(10)';
column(5)(2)(10) = arm(5)(2)(10)';
assert_checkequal(vandra(column, X), reference);

// A 3x3 inertia item is read column by column: a non-symmetric tensor given as a matrix equals
// the same nine values given flat in storage order, and differs from its transpose.
I = [0.3 0.05 0.02; -0.01 0.2 0.04; 0.03 -0.02 0.1];
tensor = vd_robot(list(vd_mass_link(0.3, %pi / 2, 0.1, 0, 0, 0, [0 0 0], zeros(3, 3)), ..
    vd_mass_link(0.5, 0.4, 0.1, 0, 0, 1.2, [0.1 0.2 0.3], I)), 0, [1 2 9]);
flat_tensor = tensor;
flat_tensor(5)(2)(11) = I(:)';
transposed = tensor;
transposed(5)(2)(11) = I';
Y = [0.3 -0.2 0.8 1.1 -0.6 0.4];
assert_checkequal(vandra(flat_tensor, Y), vandra(tensor, Y));
assert_checkfalse(and(vandra(transposed, Y) == vandra(tensor, Y)));

// An empty item fills one slot and writes nothing: the slot keeps what the previous link wrote
// there, and the first link's unwritten slots read as zero.
heavy = vd_mass_link(1, 0, 0, 0, 0, 2, [-0.5 0 0], diag([0.1 0.1 0.3]));
slim = vd_mass_link(0.8, 0, 0, 0, 0, 7, [-0.4 0 0], diag([0.1 0.1 0.2]));
inherits = slim;
inherits(9) = [];  // mass: link 1's 2, not 7
same_mass = slim;
same_mass(9) = 2;
inherited = vandra(vd_robot(list(heavy, inherits), 0, [0 9.81 0]), X);
assert_checkequal(inherited, vandra(vd_robot(list(heavy, same_mass), 0, [0 9.81 0]), X));
assert_checkfalse(or(inherited == vandra(vd_robot(list(heavy, slim), 0, [0 9.81 0]), X)));
first_empty = heavy;
first_empty(12) = [];  // Jm of the first link
first_empty(13) = 5;   // a gear ratio, so that Jm would count
zero_jm = first_empty;
zero_jm(12) = 0;
some_jm = first_empty;
some_jm(12) = 0.01;
from_empty = vandra(vd_robot(list(first_empty), 0, [0 9.81 0]), X(:, [1 3 5]));
assert_checkequal(from_empty, vandra(vd_robot(list(zero_jm), 0, [0 9.81 0]), X(:, [1 3 5])));
assert_checkfalse(or(from_empty == vandra(vd_robot(list(some_jm), 0, [0 9.81 0]), X(:, [1 3 5]))));

// A link description that stops early keeps the previous link's values in the slots it leaves.
short = list("short", 0.8, 0, 0, 0, 0, 0, 0, 1.5, [-0.4 0 0]);  // slots 0 to 10 only
same_rest = vd_link(0.8, 0, 0, 0, 0, 0, 1.5, [-0.4 0 0], diag([0.1 0.1 0.3]), 0, 0, 0, [0 0]);
assert_checkequal(vandra(vd_robot(list(heavy, short), 0, [0 9.81 0]), X), ..
    vandra(vd_robot(list(heavy, same_rest), 0, [0 9.81 0]), X));

// Exactly 26 slots are accepted (slot 25 is spare).
spare = list("spare", vd_flatten(arm(5)(1)), 99);
one_link = vd_robot(list(spare), 0, [0 9.81 0]);
assert_checkequal(vandra(one_link, X(:, [1 3 5])), ..
    vandra(vd_robot(list(arm(5)(1)), 0, [0 9.81 0]), X(:, [1 3 5])));

// Item 6 is truncated toward zero: 2.9 gives two links; a count below the number of link
// descriptions uses the first links only.
three = vd_robot(list(arm(5)(1), arm(5)(2), heavy), 0, [0 9.81 0]);
three(6) = 2.9;
assert_checkequal(vandra(three, X), reference);
three(6) = 1;
assert_checkequal(vandra(three, X(:, [1 3 5])), vandra(vd_robot(list(arm(5)(1)), 0, ..
    [0 9.81 0]), X(:, [1 3 5])));

// Items 6 and 7 use their first element only; item 7 and the joint type are truncated too.
first = arm;
first(6) = [2 7; 9 9];
first(7) = [0.9 1];
assert_checkequal(vandra(first, X), reference);
modified = vd_planar_arm(1);
ref_modified = vandra(modified, X);
modified(7) = 1.7;
assert_checkequal(vandra(modified, X), ref_modified);
modified(7) = [1 0];
assert_checkequal(vandra(modified, X), ref_modified);
negative = arm;
negative(7) = -0.5;
assert_checkequal(vandra(negative, X), reference);
types = arm;
types(5)(1)(6) = 0.9;
types(5)(2)(6) = -0.5;
assert_checkequal(vandra(types, X), reference);
polar_ref = vd_polar_arm(0, 1.7, 0.25);
polar_fraction = polar_ref;
polar_fraction(5)(2)(6) = 1.5;
assert_checkequal(vandra(polar_fraction, X), vandra(polar_ref, X));

// Gravity: a row, a column, or more elements of which the first three count.
column_g = arm;
column_g(8) = [0; 9.81; 0];
assert_checkequal(vandra(column_g, X), reference);
longer_g = arm;
longer_g(8) = [0 9.81; 0 5];  // storage order 0, 0, 9.81, 5
assert_checkequal(vandra(longer_g, X), vandra(arm, X, [0 0 9.81]));
