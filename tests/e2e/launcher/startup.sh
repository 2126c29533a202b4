# Start-up without a pick: test runs, direct starts (also refused ones), the installer
# offer, the no-games message, a Tessel launcher's bundle and caption, solo mode, and the
# closing of a Tessel launcher's running games.
source "$(dirname "$0")/launcher_lib.sh"

no_launcher_window() { ! e2e_wait_window "^$lb_caption" 2 >/dev/null; }

echo "# /test removes the test marker and ends; so does /testing; nothing is shown"
dir=$(lb_bundle test-run)
lb_game "$dir" ParvHearts.exe
touch "$dir/ParvBundle.test"
e2e_start "$dir" ParvBundle.exe /test
pid=$e2e_last_pid
e2e_check "/test ends the program" e2e_wait_exit "$pid"
e2e_check "/test removed the marker file" test ! -e "$dir/ParvBundle.test"
e2e_start "$dir" ParvBundle.exe /testing
e2e_check "/testing without a marker ends the program" e2e_wait_exit "$e2e_last_pid"
e2e_check "no launcher window was shown" no_launcher_window
e2e_check "no game was started" test -z "$(e2e_probe windows 'Parvelle Hearts')"

echo "# / + Five Hundred starts 500 from beside the launcher, in its folder"
dir=$(lb_bundle direct)
lb_game "$dir" Parv500.exe --record
e2e_start "$dir" ParvBundle.exe /Five Hundred
pid=$e2e_last_pid
e2e_check "Five Hundred's window appears" e2e_window_appears '^Parvelle Five Hundred$'
e2e_check "the launcher ends" e2e_wait_exit "$pid"
e2e_check "the game ran in its own folder" grep -qxF "$(e2e_winpath "$dir")" <(tr -d '\r' <"$dir/Parv500.started")
e2e_check "no launcher window was shown" no_launcher_window
e2e_probe close 'Parvelle Five Hundred'

echo "# / + a game recorded only in the settings store starts from its install folder"
installed="$e2e_tmp/installed-elsewhere/Spades"
lb_game "$installed" ParvSpades.exe --record
lb_record_install ParvSpades "$installed"
e2e_start "$dir" ParvBundle.exe /Spades
e2e_check "Spades's window appears" e2e_window_appears '^Parvelle Spades$'
e2e_check "the launcher ends" e2e_wait_exit "$e2e_last_pid"
e2e_check "Spades ran in its install folder" grep -qxF "$(e2e_winpath "$installed")" <(tr -d '\r' <"$installed/ParvSpades.started")
e2e_probe close 'Parvelle Spades'
lb_forget

echo "# / + a name that climbs out of the launcher's folder starts nothing and offers nothing"
lb_game "$e2e_tmp/elsewhere" evil.exe
e2e_start "$dir" ParvBundle.exe '/\..\..\elsewhere\evil'
pid=$e2e_last_pid
e2e_check "the launcher ends" e2e_wait_exit "$pid"
e2e_check "no installer offer was shown" test -z "$(e2e_msgbox "$lb_caption" none 1)"
e2e_check "the program outside was not started" test -z "$(e2e_probe windows 'Parvelle evil')"

echo "# /Test is a direct start of a missing game: the installer offer, answered No"
e2e_start "$dir" ParvBundle.exe /Test
pid=$e2e_last_pid
text=$(e2e_msgbox "$lb_caption" no)
e2e_check "the offer names the game" \
  test "$text" = "Would you like me to download Parvelle Test Quellin and run its installer for you?"
e2e_check "No ends the launcher" e2e_wait_exit "$pid"

echo "# no game anywhere: the message, then the end"
dir=$(lb_bundle empty)
e2e_start "$dir" ParvBundle.exe
pid=$e2e_last_pid
text=$(e2e_msgbox "$lb_caption" ok)
e2e_check "the no-games message" test "$text" = "No Halvorin games appear to be installed, please reinstall."
e2e_check "the launcher ends after it" e2e_wait_exit "$pid"

echo "# a Tessel launcher named ...FCG beside 500Tessel.exe shows its bundle and caption,"
echo "# and closing it sends WM_CLOSE to the running Five Hundred"
dir=$(lb_bundle tessel ParvBundleFCG.exe)
lb_frame "$dir"
lb_game "$dir" 500Tessel.exe
e2e_start "$dir" 500Tessel.exe
e2e_check "Five Hundred runs" e2e_window_appears '^Parvelle Five Hundred$'
e2e_start "$dir" ParvBundleFCG.exe
pid=$e2e_last_pid
id=$(lb_launcher_window)
lb_pointer_away
sleep 0.5
e2e_check "the caption carries the bundle code" test "$(xdotool getwindowname "$id")" = "$lb_caption FCG"
e2e_screenshot "$e2e_tmp/tessel.png"
e2e_geometry "$id"
lb_check_pictures "the FCG bundle" "$e2e_tmp/tessel.png" FCG
xdotool key Escape
e2e_check "Escape ends the launcher" e2e_wait_exit "$pid"
e2e_check "Five Hundred was asked to close" e2e_wait_no_window '^Parvelle Five Hundred$' 5

echo "# solo mode: the vendor letter h starts Hearts; the launcher never shows; a second"
echo "# start starts Hearts again and hands over to the first, which then ends"
dir=$(lb_bundle solo)
lb_game "$dir" ParvHearts.exe
printf 'TesselBundleLetters=h\r\n' >"$dir/Images/vendor.gif"
e2e_start "$dir" ParvBundle.exe
first=$e2e_last_pid
e2e_check "Hearts starts" e2e_window_appears '^Parvelle Hearts$'
e2e_check "the solo launcher stays out of sight" no_launcher_window
e2e_check "and keeps running" kill -0 "$first"
e2e_start "$dir" ParvBundle.exe
second=$e2e_last_pid
e2e_check "the second launcher ends" e2e_wait_exit "$second"
e2e_check "the first one, restored, ends too" e2e_wait_exit "$first"
# The second Hearts may show its window after both launchers have ended.
hearts_shown_twice() {
  local end=$((SECONDS + 20))
  while ((SECONDS < end)); do
    [[ "$(e2e_probe windows 'Parvelle Hearts' | grep -c '^visible')" == 2 ]] && return 0
    sleep 0.2
  done
  return 1
}
e2e_check "Hearts was started twice" hearts_shown_twice
e2e_check "no launcher window is left" no_launcher_window
while e2e_probe close 'Parvelle Hearts' >/dev/null 2>&1 && e2e_probe windows 'Parvelle Hearts' | grep -q .; do :; done

lb_forget
e2e_finish
