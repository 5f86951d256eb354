// Internal to vandra_graphicslib. The sliders' callback of the vandra_teach window `id`: shows
// the joint vector the sliders give now (nothing when the window is gone or shows it already).
function vdr_teach_moved(id)
    f = findobj("figure_id", id);
    if f == [] then
        return
    end
    q = vdr_teach_sliders(f);
    if q <> [] & ~isequal(q, f.user_data.q) then
        vdr_teach_show(f, q);
    end
endfunction
