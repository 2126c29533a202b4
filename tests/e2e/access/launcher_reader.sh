#!/usr/bin/env bash
# The real launcher as a screen reader reaches it from another process: the window named by
# its caption, the title band, the close box and one push button per game, named with the
# game's title word and described by its tooltip; the grid's keyboard focus is the focused
# button. The default action of a game's button starts the game and hides the launcher as a
# click does; the close box's ends the launcher.
source "$PARV_SOURCE/tests/e2e/launcher/launcher_lib.sh"

reader() { wine "$PARV_TESTS_BIN/access_reader.exe" "$@" 2>/dev/null | tr -d '\r'; }

lb_forget
dir=$(lb_bundle reader)
lb_game "$dir" ParvHearts.exe
lb_game "$dir" LumoChess.exe
lb_game "$dir" ParvSpades.exe
e2e_start "$dir" ParvBundle.exe
launcher=$e2e_last_pid
e2e_check "the launcher shows" lb_launcher_window

echo "# the tree"
tree=$(reader tree "$lb_caption")
echo "$tree"
e2e_check "the window is named by its caption" grep -q "^0|client|$lb_caption|" <<<"$tree"
e2e_check "the title band reads the caption" grep -qx "1|title bar|$lb_caption||||" <<<"$tree"
e2e_check "the close box is a push button" grep -qx "2|push button|Close|||focusable|Press" <<<"$tree"
# The grid's order: Hearts, Spades, Chess (the catalogue's order of the standard bundle).
games=$(sed -n 's/^[3-9]|push button|\([^|]*\)|Click here to play \([^|]*\)||\(focused,\)\{0,1\}focusable|Press$/\1=\2/p' <<<"$tree" | paste -sd,)
e2e_check "one push button per game in the grid's order, each with its tooltip ($games)" \
  test "$games" = "Hearts=Hearts,Spades=Spades,Chess=Chess"
e2e_check "nothing else is exposed" test "$(wc -l <<<"$tree")" -eq 6
# focus_on GAME: within about ten seconds the reader finds GAME's button focused.
focus_on() {
  local k
  for ((k = 0; k < 20; k++)); do
    reader tree "$lb_caption" | grep -qE "^[3-9]\|push button\|$1\|.*\|focused,focusable\|Press$" && return 0
    sleep 0.5
  done
  return 1
}
e2e_check "the grid's focus starts on Hearts" focus_on Hearts
xdotool key Right
e2e_check "Right moves the focus to Spades" focus_on Spades

echo "# the default action of Chess starts it as a click does"
e2e_check "the reader presses Chess" test "$(reader press "$lb_caption" Chess)" = "pressed Chess"
e2e_check "Chess's window appears" e2e_window_appears '^Parvelle Chess$'
e2e_check "the launcher hides" e2e_wait_no_window "^$lb_caption" 5
e2e_check "the settings store holds Chess's grid index" test "$(lb_remembered)" = 2
e2e_probe close 'Parvelle Chess' >/dev/null
sleep 10.5   # the pause after a pick

echo "# the close box's default action ends the launcher"
e2e_start "$dir" ParvBundle.exe
e2e_check "a second start brings the launcher back" lb_launcher_window 10
e2e_check "the reader presses Close" test "$(reader press "$lb_caption" Close)" = "pressed Close"
e2e_check "the launcher ends" e2e_wait_exit "$launcher" 20

echo "# Five Hundred, \"500\" inside the launcher and in its tooltip, is read by its title word"
dir=$(lb_bundle reader-fcg ParvBundleFCG.exe)
lb_game "$dir" 500Tessel.exe
e2e_start "$dir" ParvBundleFCG.exe
launcher=$e2e_last_pid
e2e_check "the FCG launcher shows" lb_launcher_window
games=$(reader tree "$lb_caption FCG" | sed -n 's/^[3-9]|push button|\([^|]*\)|Click here to play \([^|]*\)|.*/\1=\2/p' | paste -sd,)
e2e_check "the FCG grid reads Five Hundred, Cribbage, Gin ($games)" \
  test "$games" = "Five Hundred=500,Cribbage=Cribbage,Gin=Gin"
e2e_check "the reader presses Close" test "$(reader press "$lb_caption FCG" Close)" = "pressed Close"
e2e_check "the FCG launcher ends" e2e_wait_exit "$launcher" 20
lb_forget
e2e_finish
