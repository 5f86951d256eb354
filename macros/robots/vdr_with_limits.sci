// Internal to vandralib. A link with the 15 fields of the first toolbox versions (items 2 to 15,
// those that vandra reads) as vandra_link makes it now: with the field qlim, no limits.
function l = vdr_with_limits(l)
    fields = vdr_link_fields();
    l(1) = fields;
    l(16) = [-%inf %inf];
endfunction
