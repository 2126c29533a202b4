#!/usr/bin/env bash
# Real pointer input on skinned windows: dragging by the title bar, presses that must not
# drag, and the close zone, which closes only the launcher window (frmBundle). Keeps a
# screenshot of a skinned form in build/win/artifacts/ for people to look at.
source "$PARV_SOURCE/tests/e2e/lib.sh"

top_bar=$(/usr/bin/identify -format '%h' "$PARV_BIN/Images/frmDialogTop.gif")
close_width=$(/usr/bin/identify -format '%w' "$PARV_BIN/Images/frmDialogClose.gif")
close_height=$(/usr/bin/identify -format '%h' "$PARV_BIN/Images/frmDialogClose.gif")
right_width=$(/usr/bin/identify -format '%w' "$PARV_BIN/Images/frmDialogRight.gif")

# show NAME CAPTION: starts skinshow and waits for its window; sets win, e2e_x/y/w/h.
show() {
  e2e_start "$PARV_BIN" skinshow.exe "$1" "$2" 420 260
  show_pid=$e2e_last_pid
  win=$(e2e_wait_window "^$2\$") || { echo "FAIL - window '$2' did not appear"; ((++e2e_failures)); return 1; }
  sleep 0.5
  e2e_geometry "$win"
}

# drag BUTTON X Y DX DY: presses at client (X, Y), moves by (DX, DY) in steps, releases.
drag() {
  local x=$((e2e_x + $2)) y=$((e2e_y + $3))
  xdotool mousemove "$x" "$y" sleep 0.2 mousedown "$1" sleep 0.2 \
    mousemove $((x + $4 / 3)) $((y + $5 / 3)) sleep 0.2 \
    mousemove $((x + $4)) $((y + $5)) sleep 0.4 mouseup "$1" sleep 0.4
}

# moved_by WIN DX DY: the window is now (DX, DY) away from e2e_x/e2e_y.
moved_by() {
  local x0=$e2e_x y0=$e2e_y
  e2e_geometry "$1"
  [[ $e2e_x -eq $((x0 + $2)) && $e2e_y -eq $((y0 + $3)) ]] ||
    { echo "   window at $e2e_x,$e2e_y; expected $((x0 + $2)),$((y0 + $3))"; return 1; }
}

if show frmBundle "Skin Drag Test"; then
  mkdir -p "$PARV_BIN/../artifacts"
  e2e_screenshot "$e2e_tmp/shot.png"
  /usr/bin/convert "$e2e_tmp/shot.png" -crop "${e2e_w}x${e2e_h}+${e2e_x}+${e2e_y}" +repage \
    "$PARV_BIN/../artifacts/skinned-form.png"
  # Unscaled on a 260-pixel window (the side piece is 300 high): screen pixels = the GIF's.
  e2e_check "left frame piece painted from its picture" \
    test "$(e2e_pixel "$e2e_tmp/shot.png" $((e2e_x + 3)) $((e2e_y + 120)))" = \
         "$(e2e_pixel "$PARV_BIN/Images/frmDialogLeft.gif" 3 120)"
  e2e_check "white caption text in the title bar" \
    bash -c "/usr/bin/convert '$e2e_tmp/shot.png' -crop 300x${top_bar}+$((e2e_x + 60))+${e2e_y} +repage \
      -fill black +opaque white -format '%[fx:mean>0]' info: | grep -q 1"

  drag 1 120 12 60 40
  e2e_check "left drag on the title bar moves the window by the pointer's travel" moved_by "$win" 60 40
  drag 1 200 20 -35 25
  e2e_check "a second drag moves it again" moved_by "$win" -35 25
  drag 3 120 12 50 50
  e2e_check "right drag on the title bar does not move it" moved_by "$win" 0 0
  drag 1 120 "$top_bar" 50 50
  e2e_check "left drag from just below the top bar does not move it" moved_by "$win" 0 0
  e2e_click $((e2e_x + 420 - close_width - right_width + 2)) $((e2e_y + close_height + 2))
  e2e_check "a press in the close zone of frmBundle ends it" e2e_wait_exit "$show_pid" 10
  e2e_check "and its window is gone" e2e_wait_no_window "^Skin Drag Test\$" 5
fi

if show frmConfirm "Skin Dialog Test"; then
  e2e_click $((e2e_x + 420 - close_width - right_width + 2)) $((e2e_y + close_height + 2))
  sleep 1
  e2e_check "a press in the close zone of the dialog does nothing" kill -0 "$show_pid"
  e2e_check "the dialog stays where it was" moved_by "$win" 0 0
  xdotool key Escape
  e2e_check "a real Escape reaches the form (it sees every key)" e2e_wait_exit "$show_pid" 10
fi
e2e_finish
