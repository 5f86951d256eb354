// Internal to vandralib. A link after vandra_set changed its parameter `name`: checked, and the
// new value warned about as vandra_robot warns (principal moments of inertia that no rigid body
// has, an angle beyond 2*pi). prefix starts the messages.
function l = vdr_changed_link(prefix, l, name)
    l = vdr_check_link(prefix, l);
    if name == "I" then
        vdr_warn_moments(prefix, l.I);
    end
    vdr_warn_angles(prefix, l, name);
endfunction
