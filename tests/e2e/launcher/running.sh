# What the launcher knows of its games' programs: a second pick of a game whose window is
# open brings that window to the front (restored) and starts no second copy; a program that
# will not start is reported, and the launcher stays on view and remembers nothing.
source "$(dirname "$0")/launcher_lib.sh"

pause_after_pick() { sleep 10.5; }
launcher_hidden() { e2e_wait_no_window "^$lb_caption" 5; }
back_from_tray() {
  e2e_click 12 32
  id=$(e2e_wait_window "^$lb_caption" 5)
}

# copies DIR EXE: how many processes run DIR's program EXE (by its whole command line, the
# program's path under Wine, so nothing outside this scenario counts).
copies() {
  local path
  path="$(e2e_winpath "$1")\\$2"
  pgrep -fxc "$(sed 's/[][\\.*^$+?(){}|]/\\&/g' <<<"$path")"
}

# state_is TITLE STATE [seconds]: the window reaches the state (minimized, normal, hidden).
state_is() {
  local end=$((SECONDS + ${3:-5}))
  until [[ "$(lb_probe state "$1")" == "$2" ]]; do
    ((SECONDS < end)) || return 1
    sleep 0.2
  done
}

lb_forget
dir=$(lb_bundle running)
lb_frame "$dir"
lb_game "$dir" ParvHearts.exe
: >"$dir/ParvSpades.exe"  # a broken program: found, but no program the system can run
lb_game "$dir" LumoChess.exe

echo "# a pick of Hearts while its window is open brings it back instead of a second copy"
lb_start_launcher "$dir"
lb_click_game "$id" 0 3
e2e_check "Hearts's window appears" e2e_window_appears '^Parvelle Hearts$'
e2e_check "the launcher hides" launcher_hidden
pause_after_pick
lb_probe minimize 'Parvelle Hearts'
e2e_check "Hearts is minimized" state_is 'Parvelle Hearts' minimized
back_from_tray
e2e_check "the launcher is back" test -n "$id"
lb_click_game "$id" 0 3
e2e_check "Hearts's window is restored" state_is 'Parvelle Hearts' normal
e2e_check "Hearts's window is the foreground window" test "$(lb_probe foreground)" = 'Parvelle Hearts'
e2e_check "the launcher hides as after a start" launcher_hidden
sleep 2
e2e_check "one Hearts window, no second" test "$(e2e_probe windows 'Parvelle Hearts' | wc -l)" = 1
e2e_check "one Hearts process, no second" test "$(copies "$dir" ParvHearts.exe)" = 1
e2e_check "the settings store holds 0" test "$(lb_remembered)" = 0
pause_after_pick

echo "# a pick of the broken Spades: the system's reason, the launcher stays, nothing remembered"
back_from_tray
e2e_check "the launcher is back" test -n "$id"
lb_click_game "$id" 1 3
text=$(e2e_msgbox "$lb_caption" ok)
echo "     message: $text"
e2e_check "the message names the game and the failure" \
  test "${text#Parvelle Spades could not be started: }" != "$text" -a "${text: -1}" = .
e2e_check "the system's reason names the program" grep -qF "$(e2e_winpath "$dir")\\ParvSpades.exe" <<<"$text"
sleep 1
e2e_check "the launcher stays on view" e2e_window_appears "^$lb_caption\$" 1
e2e_check "the settings store still holds 0" test "$(lb_remembered)" = 0
e2e_check "no Spades runs" test -z "$(e2e_probe windows 'Parvelle Spades')"
xdotool key Escape
e2e_check "Escape ends the launcher" e2e_wait_exit "$pid"
e2e_probe close 'Parvelle Hearts'

echo "# a broken Mahjongg in a ZKM launcher: the message, the caption keeps its code, no watch"
lb_forget
dir=$(lb_bundle running-zkm ParvBundleZKM.exe)
lb_game "$dir" ChessTessel.exe
: >"$dir/MahjonggTessel.exe"
e2e_start "$dir" ParvBundleZKM.exe
pid=$e2e_last_pid
id=$(lb_launcher_window)
sleep 0.5
xdotool key m
text=$(e2e_msgbox "$lb_caption" ok)
e2e_check "the message names Mahjongg" test "${text#Parvelle Mahjongg could not be started: }" != "$text"
sleep 2
e2e_check "the launcher stays on view with its code" e2e_window_appears "^$lb_caption ZKM\$" 1
e2e_check "nothing was remembered" test -z "$(lb_remembered)"
xdotool key Escape
e2e_check "Escape ends the launcher" e2e_wait_exit "$pid"
lb_forget

e2e_finish
