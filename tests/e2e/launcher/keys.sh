# Keys that start games: Enter and Space start the focused game exactly as a click does (the
# launcher hides and remembers it), the ring follows the mouse's clicks, letter keys keep
# their meaning, and after a restart the focus is on the last game played.
source "$(dirname "$0")/launcher_lib.sh"

pause_after_pick() { sleep 10.5; }
launcher_hidden() { e2e_wait_no_window "^$lb_caption" 5; }
# The tray's left click brings the launcher back. Under Wine without a window manager the
# tray's own window keeps the X keyboard focus after its click (on Windows the launcher
# gets the keyboard with the foreground), so the X focus is handed to the launcher here.
back_from_tray() {
  e2e_click 12 32
  id=$(e2e_wait_window "^$lb_caption\$" 5) || return
  xdotool windowfocus "$id"
  sleep 0.3
}

cues_before=$(lb_probe keyboardcues off)
lb_forget
dir=$(lb_bundle keys)
lb_frame "$dir"
lb_game "$dir" ParvHearts.exe
lb_game "$dir" LumoSpades.exe
lb_game "$dir" ParvEuchre.exe
lb_game "$dir" ParvCribbage.exe

echo "# Enter starts the focused game as a click does"
lb_start_launcher "$dir"
sleep 0.5
xdotool key Right Right
e2e_check "the ring is on Euchre" lb_focus_is "$id" 4 2
xdotool key Return
e2e_check "Euchre's window appears" e2e_window_appears '^Parvelle Euchre$'
e2e_check "the launcher hides" launcher_hidden
e2e_check "the settings store holds 2" test "$(lb_remembered)" = 2
pause_after_pick

echo "# back from the tray the ring is still on Euchre; a click moves it to the game clicked"
back_from_tray
e2e_check "the launcher is back" test -n "$id"
e2e_check "the ring is on Euchre" lb_focus_is "$id" 4 2
lb_click_game "$id" 1 4
e2e_check "Spades's window appears" e2e_window_appears '^Parvelle Spades$'
e2e_check "the launcher hides" launcher_hidden
e2e_check "the settings store holds 1" test "$(lb_remembered)" = 1
pause_after_pick
back_from_tray
e2e_check "the ring followed the click to Spades" lb_focus_is "$id" 4 1

echo "# Space starts the focused game too"
xdotool key Down space
e2e_check "Cribbage's window appears" e2e_window_appears '^Parvelle Cribbage$'
e2e_check "the launcher hides" launcher_hidden
e2e_check "the settings store holds 3" test "$(lb_remembered)" = 3
pause_after_pick
back_from_tray
xdotool key Escape
e2e_check "Escape ends the launcher" e2e_wait_exit "$pid"
for game in Euchre Spades Cribbage; do e2e_probe close "Parvelle $game"; done

echo "# after a restart the focus is on the last game played: Enter starts Cribbage again"
e2e_start "$dir" ParvBundle.exe
pid=$e2e_last_pid
id=$(lb_launcher_window)
sleep 0.5
e2e_check "no ring shows before a key" lb_focus_is "$id" 4 none
xdotool key Return
e2e_check "Cribbage's window appears" e2e_window_appears '^Parvelle Cribbage$'
e2e_check "the launcher hides" launcher_hidden
pause_after_pick
back_from_tray
xdotool key Escape
e2e_check "Escape ends the launcher" e2e_wait_exit "$pid"
e2e_probe close 'Parvelle Cribbage'

echo "# a remembered game the grid does not show leaves the focus on the first; letters keep their meaning"
wine reg add "$lb_settings\\ParvBundle\\Last" /v Game /t REG_SZ /d 7 /f >/dev/null 2>&1
e2e_start "$dir" ParvBundle.exe
pid=$e2e_last_pid
id=$(lb_launcher_window)
sleep 0.5
xdotool key Left
e2e_check "the ring is on the first game" lb_focus_is "$id" 4 0
xdotool key Right e
e2e_check "E starts Euchre, not the focused Spades" e2e_window_appears '^Parvelle Euchre$'
e2e_check "Spades was not started" test -z "$(e2e_probe windows 'Parvelle Spades')"
e2e_check "the launcher hides" launcher_hidden
e2e_check "the settings store holds 2" test "$(lb_remembered)" = 2
pause_after_pick
back_from_tray
e2e_check "the ring followed the pick to Euchre" lb_focus_is "$id" 4 2
xdotool key Escape
e2e_check "Escape ends the launcher" e2e_wait_exit "$pid"
e2e_probe close 'Parvelle Euchre'

lb_probe keyboardcues "$cues_before" >/dev/null
lb_forget
e2e_finish
