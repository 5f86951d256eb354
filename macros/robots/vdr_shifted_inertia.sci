// Internal to vandralib. What the inertia of a mass m about its centre gains about a point at
// offset d from that centre (the parallel-axis theorem): m (|d|^2 eye - d' d), d 1x3.
function J = vdr_shifted_inertia(m, d)
    J = m * ((d * d') * eye(3, 3) - d' * d);
endfunction
