// Internal to vandra_graphicslib. The start of vandra_teach without q0: each joint at 0 where
// that is within its range, else in the middle of its range.
function q = vdr_teach_home(m)
    q = zeros(1, m.n);
    outside = m.range(1, :) > 0 | m.range(2, :) < 0;
    middle = (m.range(1, :) + m.range(2, :)) / 2;
    q(outside) = middle(outside);
endfunction
