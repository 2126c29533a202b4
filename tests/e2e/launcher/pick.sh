# Game picks: a click and a letter key start games (the launcher hides and remembers the
# grid index), a second start and the tray icon bring the hidden launcher back, the
# Mahjongg watch restores it when the game's window closes (also for a solo launcher).
# Every pick pauses the launcher for ten seconds: the checks wait it out.
source "$(dirname "$0")/launcher_lib.sh"

pause_after_pick() { sleep 10.5; }
launcher_hidden() { e2e_wait_no_window "^$lb_caption" 5; }

echo "# a standard launcher: Hearts beside it, Spades installed elsewhere, Chess beside it"
lb_forget
dir=$(lb_bundle pick)
lb_frame "$dir"
lb_game "$dir" ParvHearts.exe
lb_game "$e2e_tmp/spades-folder" ParvSpades.exe
lb_record_install ParvSpades "$e2e_tmp/spades-folder"
lb_game "$dir" LumoChess.exe
e2e_start "$dir" ParvBundle.exe
first=$e2e_last_pid
id=$(lb_launcher_window)
e2e_check "the launcher shows" test -n "$id"
lb_pointer_away
sleep 0.5
e2e_screenshot "$e2e_tmp/pick.png"
e2e_geometry "$id"
lb_check_pictures "Spades from its install folder too" "$e2e_tmp/pick.png" HSZ

echo "# a click on the third picture starts Chess"
lb_click_game "$id" 2 3
e2e_check "Chess's window appears" e2e_window_appears '^Parvelle Chess$'
e2e_check "the launcher hides" launcher_hidden
e2e_check "the settings store holds 2" test "$(lb_remembered)" = 2
pause_after_pick

echo "# a second start brings the first launcher back and ends"
e2e_start "$dir" ParvBundle.exe
e2e_check "the second launcher ends" e2e_wait_exit "$e2e_last_pid"
e2e_check "the first launcher is back" e2e_window_appears "^$lb_caption\$" 5
e2e_check "the first launcher still runs" kill -0 "$first"

echo "# the H key starts Hearts"
sleep 0.5
xdotool key h
e2e_check "Hearts's window appears" e2e_window_appears '^Parvelle Hearts$'
e2e_check "the launcher hides" launcher_hidden
e2e_check "the settings store holds 0" test "$(lb_remembered)" = 0
pause_after_pick

echo "# a left click on the tray icon brings it back; its close box ends it and removes the icon"
e2e_check "the tray icon is there" e2e_window_appears '^Wine System Tray$' 5
e2e_click 12 32
id=$(e2e_wait_window "^$lb_caption\$" 5)
e2e_check "the launcher is back" test -n "$id"
e2e_geometry "$id"
# The top right corner of the title bar lies in the close zone whatever the skin's sizes.
e2e_click $((e2e_x + e2e_w - 3)) $((e2e_y + 3))
e2e_check "the close box ends the launcher" e2e_wait_exit "$first"
e2e_check "the tray icon is gone" e2e_wait_no_window '^Wine System Tray$' 5
e2e_check "a standard launcher leaves its games running" test -n "$(e2e_probe windows 'Parvelle Chess')"
e2e_probe close 'Parvelle Chess'
e2e_probe close 'Parvelle Hearts'
lb_forget

echo "# a Tessel ZKM launcher: Mahjongg's pick drops the code from the caption, the watch"
echo "# keeps the launcher hidden while the game runs and restores it with its code after"
dir=$(lb_bundle zkm ParvBundleZKM.exe)
lb_game "$dir" MahjonggTessel.exe
lb_game "$dir" ChessTessel.exe
e2e_start "$dir" ParvBundleZKM.exe
pid=$e2e_last_pid
id=$(lb_launcher_window)
e2e_check "the caption carries ZKM" test "$(xdotool getwindowname "$id")" = "$lb_caption ZKM"
sleep 0.5
xdotool key m
e2e_check "Mahjongg's window appears" e2e_window_appears '^Parvelle Mahjongg$'
e2e_check "the launcher hides" launcher_hidden
e2e_check "its caption lost the code" test -z "$(e2e_probe windows "$lb_caption ZKM")"
pause_after_pick
sleep 1.5
e2e_check "the watch keeps it hidden while Mahjongg runs" test -z "$(xdotool search --onlyvisible --name "^$lb_caption" 2>/dev/null)"
e2e_probe close 'Parvelle Mahjongg'
e2e_check "the launcher comes back once Mahjongg has gone" e2e_window_appears "^$lb_caption ZKM\$" 5
sleep 0.5
xdotool key Escape
e2e_check "Escape ends it" e2e_wait_exit "$pid"

echo "# solo Mahjongg: the launcher never shows, watches the game and ends after it"
dir=$(lb_bundle solo-mahjongg)
lb_game "$dir" ParvMahjongg.exe
printf 'TesselBundleLetters=M\r\n' >"$dir/Images/vendor.gif"
e2e_start "$dir" ParvBundle.exe
pid=$e2e_last_pid
e2e_check "Mahjongg's window appears" e2e_window_appears '^Parvelle Mahjongg$'
pause_after_pick
sleep 1.5
e2e_check "the solo launcher waits, unseen, while Mahjongg runs" kill -0 "$pid"
e2e_check "nothing of it shows" test -z "$(xdotool search --onlyvisible --name "^$lb_caption" 2>/dev/null)"
e2e_probe close 'Parvelle Mahjongg'
e2e_check "it ends once Mahjongg has gone" e2e_wait_exit "$pid" 5

e2e_finish
