# The keyboard focus ring of the grid: its path through 1, 4, 7 and 9 games under the arrow
# keys, Home, End, Tab and Shift+Tab, read from screenshots (the ring's gold line around the
# picture). As with the system's focus cues, no ring shows before the keyboard is used,
# unless the user's setting asks for them always (Wine's default does).
source "$(dirname "$0")/launcher_lib.sh"

cues_before=$(lb_probe keyboardcues off)

programs=(ParvHearts.exe LumoSpades.exe ParvEuchre.exe ParvCribbage.exe LumoGin.exe ParvRummy.exe
          ParvChess.exe LumoCheckers.exe ParvMahjongg.exe)

# ring_path COUNT "KEY..." "INDEX..." [FIRST]: after each key the ring surrounds the next
# INDEX; before the first key it surrounds FIRST (default: none).
ring_path() {
  local count="$1" keys=($2) expected=($3) first="${4:-none}" dir id pid k
  lb_forget
  dir=$(lb_bundle "ring$count")
  lb_frame "$dir"
  for ((k = 0; k < count; k++)); do lb_game "$dir" "${programs[k]}"; done
  e2e_start "$dir" ParvBundle.exe
  pid=$e2e_last_pid
  if ! id=$(lb_launcher_window); then
    e2e_check "$count games: the launcher window appears" false
    return
  fi
  sleep 0.5
  e2e_check "$count games: before a key is pressed the ring is on $first" lb_focus_is "$id" "$count" "$first"
  for ((k = 0; k < ${#keys[@]}; k++)); do
    xdotool key "${keys[k]}"
    e2e_check "$count games: ${keys[*]:0:k+1} puts the ring on picture ${expected[k]}" \
      lb_focus_is "$id" "$count" "${expected[k]}"
  done
  xdotool key Escape
  e2e_check "$count games: Escape still ends the launcher" e2e_wait_exit "$pid"
}

echo "# one game: every key keeps the ring on it"
ring_path 1 "Right Down Tab End shift+Tab" "0 0 0 0 0"
echo "# four games, the fourth centred under the second"
ring_path 4 "Right Down Up Right Down Up Left Home End Tab shift+Tab Down" "1 3 1 2 3 2 1 0 3 0 3 3"
echo "# seven games: rows of three, three and one"
ring_path 7 "Down Down Up Right Down Up End Right Tab Left shift+Tab" "3 6 3 4 6 4 6 6 0 0 6"
echo "# nine games: Left and Right cross the ends of rows"
ring_path 9 "Down Down Right Up Up Right Right Right End Up Home Up Left" "3 6 7 4 1 2 3 4 8 5 0 0 0"
echo "# with the setting to show focus cues always, the ring is there from the start"
lb_probe keyboardcues on >/dev/null
ring_path 4 "End" "3" 0
lb_probe keyboardcues "$cues_before" >/dev/null
lb_forget

e2e_finish
