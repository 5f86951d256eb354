#!/usr/bin/env bash
# Inside Xvfb (run_session.sh starts it): runs the desktop on session.sce and takes the
# screenshots it asks for, until its result line is written; then stops the desktop, which keeps
# its windows open after the script.
#   desktop_driver.sh SESSION ARTIFACTS TIMEOUT
set -uo pipefail
session=$1 artifacts=$2 limit=$3
signals=$artifacts/signals

scilab -nb -f "$session" &
desktop=$!

shoot() {
  import -window root "$artifacts/$1.png"
  : >"$signals/$1.taken"
}

deadline=$((SECONDS + limit))
while ((SECONDS < deadline)); do
  if [[ -f $signals/palette.ready && ! -f $signals/palette.taken ]]; then
    # The palette browser lists the palettes in a tree; select the toolbox's palette by typing
    # its name into the tree (a click on the tree's first row gives it the focus).
    window=$(xdotool search --sync --name "Palette browser" | head -n 1)
    sleep 5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + 60)) $((Y + 90)) click 1
    sleep 1
    xdotool type --delay 100 "Robot orientation"
    sleep 3
    import -window root "$artifacts/palette.png"
    sleep 2   # the tree's type-ahead forgets the first name
    xdotool mousemove $((X + 60)) $((Y + 90)) click 1
    sleep 1
    xdotool type --delay 100 "Robot dynamics"
    sleep 3
    import -window root "$artifacts/palette_vandra.png"
    : >"$signals/palette.taken"
  fi
  if [[ -f $signals/demo.ready && ! -f $signals/demo.taken ]]; then
    # The demo's diagram, the palette browser out of the way (Xvfb has no window manager to
    # arrange them); then its scope in front.
    sleep 10
    for window in $(xdotool search --name "Palette browser"); do
      xdotool windowmove "$window" 1100 0
    done
    for window in $(xdotool search --name "six-axis arm under PD control|VANDRA_ANIM: "); do
      xdotool windowmove "$window" 1600 0
    done
    window=$(xdotool search --name "arm_control \\(" | head -n 1)
    [[ -n $window ]] && xdotool windowsize "$window" 1100 600 windowmove "$window" 0 0
    sleep 5
    import -window root "$artifacts/demo.png"
    for window in $(xdotool search --name "six-axis arm under PD control"); do
      xdotool windowmove "$window" 0 0 windowraise "$window"
    done
    sleep 5
    import -window root "$artifacts/demo_scope.png"
    # The arm's own figure (VANDRA_ANIM), at the pose where the simulation left it.
    window=$(xdotool search --name "VANDRA_ANIM: " | tail -n 1)
    if [[ -n $window ]]; then
      xdotool windowmove "$window" 0 0 windowraise "$window"
      sleep 5
      import -window "$window" "$artifacts/demo_arm.png"
    fi
    : >"$signals/demo.taken"
  fi
  if [[ -f $signals/search.ready && ! -f $signals/search.taken ]]; then
    # The palette browser's search field (left of its magnifier, in its tool bar): "robot".
    window=$(xdotool search --name "Palette browser" | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + 200)) $((Y + 36)) click 1
    sleep 1
    xdotool type --delay 100 "robot"
    xdotool key Return
    sleep 5
    shoot search
  fi
  for page in help help_errors help_ikine; do
    if [[ -f $signals/$page.ready && ! -f $signals/$page.taken ]]; then
      sleep 15   # the help browser loads the jar and the page
      # As a reader would: the help browser large, and on the second page its Errors section.
      window=$(xdotool search --name "Help Browser" | head -n 1)
      if [[ -n $window ]]; then
        xdotool windowsize "$window" 1250 960 windowmove "$window" 0 0
        sleep 3
        if [[ $page == help_errors ]]; then
          xdotool mousemove 700 500 click 1 key Page_Down Page_Down Page_Down
          sleep 2
        fi
      fi
      shoot "$page"
    fi
  done
  if [[ -f $ZRL_RESULTS ]] && grep -q '^desktop_session: ' "$ZRL_RESULTS"; then
    break
  fi
  kill -0 "$desktop" 2>/dev/null || break
  sleep 1
done
kill "$desktop" 2>/dev/null
sleep 2
kill -9 "$desktop" 2>/dev/null
wait "$desktop" 2>/dev/null
exit 0
