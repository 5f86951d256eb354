// Internal to vandralib. The principal moments of a symmetric inertia tensor, ascending, and
// whether they obey the triangle inequality (the largest at most the sum of the other two, up to
// a relative 1e-9), as the moments of every rigid body do.
function [moments, possible] = vdr_principal_moments(I)
    moments = gsort(spec((I + I') / 2), "g", "i");
    possible = moments(3) <= moments(1) + moments(2) + 1e-9 * abs(moments(3));
endfunction
