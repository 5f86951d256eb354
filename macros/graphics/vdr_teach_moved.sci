// Internal to vandra_graphicslib. The sliders' callback of the vandra_teach window `id`: shows
// the joint vector the sliders give now (nothing when the window is gone or shows it already).
function vdr_teach_moved(id)
    if ~or(winsid() == id) then
        return
    end
    f = findobj("figure_id", id);
    if f.tag <> "vandra_teach" then  // another figure took the number of a closed window
        return
    end
    q = vdr_teach_sliders(f);
    if q <> [] & ~isequal(q, f.user_data.q) then
        vdr_teach_show(f, q);
    end
endfunction
