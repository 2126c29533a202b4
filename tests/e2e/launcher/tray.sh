# The tray icon: its tip names the game running, its right-click menu shows the launcher,
# starts the games of the grid and ends the launcher, and closes when clicked elsewhere.
source "$(dirname "$0")/launcher_lib.sh"

pause_after_pick() { sleep 10.5; }
launcher_hidden() { e2e_wait_no_window "^$lb_caption" 5; }

# tip_is TEXT [seconds]: the tray icon's tip becomes TEXT.
tip_is() {
  local end=$((SECONDS + ${2:-5})) tip
  while :; do
    tip=$(lb_tray_tip)
    [[ "$tip" == "$1" ]] && return 0
    ((SECONDS < end)) || { echo "     the tip is \"$tip\""; return 1; }
    sleep 0.3
  done
}

# menu_click LINE: opens the menu and clicks its LINE (0 Show, 1.. the games, last Exit).
menu_click() {
  lb_tray_menu 3 || return 1
  ((lb_menu_blocks == 3)) || { echo "     the menu has $lb_menu_blocks parts, not 3"; return 1; }
  e2e_click "$lb_menu_x" "${lb_menu_rows[$1]}"
}

no_menu() {
  local end=$((SECONDS + 5))
  until [[ -z "$(lb_probe menu)" ]]; do
    ((SECONDS < end)) || return 1
    sleep 0.2
  done
}

lb_forget
dir=$(lb_bundle tray)
lb_game "$dir" ParvHearts.exe
lb_game "$dir" ParvSpades.exe
lb_game "$dir" ParvEuchre.exe

echo "# after a pick of Hearts the tip names it"
lb_start_launcher "$dir"
sleep 0.5
xdotool key h
e2e_check "Hearts's window appears" e2e_window_appears '^Parvelle Hearts$'
pause_after_pick
e2e_check "the tip names Hearts" tip_is "$lb_caption - Hearts running"

echo "# a right click opens the menu: Show, a separator, the three games, a separator, Exit"
lb_tray_menu 3
e2e_check "the menu opens" test -n "$(lb_probe menu)"
e2e_check "its separators cut it in three parts" test "$lb_menu_blocks" = 3
echo "# a click elsewhere closes it and does nothing"
e2e_click 640 1000
e2e_check "the menu closes" no_menu
e2e_check "the launcher stays hidden" launcher_hidden
e2e_check "no other game started" test -z "$(e2e_probe windows 'Parvelle Spades')$(e2e_probe windows 'Parvelle Euchre')"

echo "# Show Parvelle Bundle Launcher shows the launcher, as a left click does"
menu_click 0
e2e_check "the launcher is back" e2e_window_appears "^$lb_caption\$" 5
e2e_check "the menu has gone" no_menu

echo "# a game of the menu starts as a pick does"
menu_click 2
e2e_check "Spades's window appears" e2e_window_appears '^Parvelle Spades$'
e2e_check "the launcher hides" launcher_hidden
e2e_check "the settings store holds 1" test "$(lb_remembered)" = 1
pause_after_pick
e2e_check "the tip names Spades" tip_is "$lb_caption - Spades running"

echo "# once Spades has gone, the tip is the caption again when the pointer comes over the icon"
e2e_probe close 'Parvelle Spades'
e2e_wait_no_window '^Parvelle Spades$' 5
xdotool mousemove 14 34 sleep 0.2 mousemove 12 32
e2e_check "the tip is the caption" tip_is "$lb_caption"

echo "# Exit runs the closing sequence"
menu_click 4
e2e_check "the launcher ends" e2e_wait_exit "$pid"
e2e_check "the tray icon is gone" e2e_wait_no_window '^Wine System Tray$' 5
e2e_check "a standard launcher leaves Hearts running" test -n "$(e2e_probe windows 'Parvelle Hearts')"
e2e_probe close 'Parvelle Hearts'
lb_forget

e2e_finish
