// Internal to vandra_graphicslib. The joint vector that the sliders of the vandra_teach window
// f give (a row), each within its slider's range, or [] when the window is gone.
function q = vdr_teach_sliders(f)
    q = [];
    try
        sliders = f.user_data.sliders;
        q = matrix(sliders.value, 1, -1);
        // A script may set a slider beyond its range, which the slider keeps: the joint and the
        // slider are held at its end, where a hand would have stopped, within the limits.
        held = min(max(q, matrix(sliders.min, 1, -1)), matrix(sliders.max, 1, -1));
        for k = find(held <> q)
            sliders(k).value = held(k);
        end
        q = held;
    catch
        q = [];
    end
endfunction
