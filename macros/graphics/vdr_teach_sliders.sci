// Internal to vandra_graphicslib. The joint vector that the sliders of the vandra_teach window
// f give (a row), or [] when the window is gone.
function q = vdr_teach_sliders(f)
    q = [];
    try
        sliders = f.user_data.sliders;
        q = matrix(sliders.value, 1, -1);
    catch
        q = [];
    end
endfunction
