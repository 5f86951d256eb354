// Internal to vandra_graphicslib. Waits until the vandra_teach window f is closed, showing the
// sliders' moves meanwhile (they are read every 30 ms, so that the arm follows them even where
// their callbacks must wait for the running command), and returns the last joint vector.
function q = vdr_teach_wait(f, q)
    while is_handle_valid(f)
        now = vdr_teach_sliders(f);
        if now == [] then
            break
        end
        if ~isequal(now, q) then
            try
                if ~isequal(now, f.user_data.q) then
                    vdr_teach_show(f, now);
                end
            catch
                if is_handle_valid(f) then
                    error(lasterror());
                end
            end
            q = now;
        end
        sleep(30);
    end
endfunction
