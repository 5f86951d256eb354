// Internal to vandralib. Warns when the principal moments of an inertia tensor break the
// triangle inequality: no rigid body has them, yet published data do (a tensor measured only
// about the joint axis, or measured moments that are not consistent); the dynamics still run.
function vdr_warn_moments(prefix, I)
    [moments, possible] = vdr_principal_moments(I);
    if ~possible then
        warning(msprintf("%sthe principal moments of inertia %s break the triangle " + ..
            "inequality (the largest exceeds the sum of the other two): no rigid body has them", ..
            prefix, strcat(msprintf("%.6g\n", moments), ", ")));
    end
endfunction
