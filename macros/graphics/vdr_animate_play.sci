// Internal to vandra_graphicslib. One play of vandra_animate at the wall clock's speed: the row
// due at each moment is drawn, those that became due while the previous frame was being drawn
// are skipped, the last one is always drawn. shown: the rows drawn (those until the window was
// closed, if it was).
function shown = vdr_animate_play(h, f, m, Q, dt, o)
    rows = size(Q, 1);
    shown = [];
    last = 0;
    start = clock();
    while last < rows
        due = min(rows, floor(etime(clock(), start) / dt) + 1);
        if due > last then
            if ~vdr_animate_frame(h, f, m, Q(due, :), o) then
                return
            end
            shown = [shown, due];
            last = due;
        end
        if last < rows then
            wait = last * dt - etime(clock(), start);  // until row last + 1 is due
            if wait > 0 then
                sleep(ceil(1000 * wait));
            end
        end
    end
endfunction
