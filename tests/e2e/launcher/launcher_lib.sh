# Sourced by the launcher scenarios: bundle folders with the real launcher, stand-in games,
# solid-coloured game and title pictures of known sizes, and the settings store.
source "$PARV_SOURCE/tests/e2e/lib.sh"

lb_settings='HKCU\Software\VB and VBA Program Settings'
lb_caption='Parvelle Bundle Launcher'
lb_pic_w=96
lb_pic_h=64
lb_title_w=300
lb_title_h=60
lb_title_rgb=20,200,120
declare -A lb_rgb=([H]=224,16,16 [S]=16,160,48 [E]=32,64,224 [F]=250,200,40 [C]=200,120,0
                   [G]=128,0,160 [R]=0,160,160 [Z]=160,160,0 [K]=240,96,176 [M]=96,48,16)
lb_recorded_keys=()

# lb_bundle NAME [EXE]: a bundle folder $e2e_tmp/NAME holding the launcher (as EXE,
# default ParvBundle.exe) and Images/: the shipped skin, then the test's own pictures.
lb_bundle() {
  local dir="$e2e_tmp/$1" key code
  mkdir -p "$dir/Images"
  cp "$PARV_BIN/ParvBundle.exe" "$dir/${2:-ParvBundle.exe}"
  cp -r "$PARV_BIN/Images/." "$dir/Images/"
  rm -f "$dir/Images/vendor.gif" "$dir"/Images/buntitle*.gif
  for key in "${!lb_rgb[@]}"; do
    /usr/bin/convert -size "${lb_pic_w}x${lb_pic_h}" "xc:rgb(${lb_rgb[$key]})" "$dir/Images/bun_$key.gif"
  done
  for code in ALL HSE CGR ZKM FCG; do
    /usr/bin/convert -size "${lb_title_w}x${lb_title_h}" "xc:rgb($lb_title_rgb)" "$dir/Images/buntitle$code.gif"
  done
  echo "$dir"
}

# lb_game DIR EXE [flags...]: a stand-in game DIR/EXE, with its options when given.
lb_game() {
  local dir="$1" exe="$2"; shift 2
  mkdir -p "$dir"
  cp "$PARV_BIN/parvgame.exe" "$dir/$exe"
  (($#)) && echo "$*" >"$dir/${exe%.exe}.flags"
  return 0
}

# lb_record_install APPLICATION DIR: the game's install folder in the settings store.
lb_record_install() {
  wine reg add "$lb_settings\\$1" /v InstallPath /t REG_SZ /d "$(e2e_winpath "$2")" /f >/dev/null 2>&1
  lb_recorded_keys+=("$1")
}

# lb_forget: removes what the scenario wrote to the settings store.
lb_forget() {
  local key
  for key in "${lb_recorded_keys[@]}" ParvBundle; do
    wine reg delete "$lb_settings\\$key" /f >/dev/null 2>&1
  done
  lb_recorded_keys=()
}

# lb_remembered: the grid index the launcher remembered last ("" when none).
lb_remembered() { e2e_reg_query "$lb_settings\\ParvBundle\\Last" Game; }

# lb_frame: sets lb_L lb_T lb_B, the skin's left, top and bottom frame sizes, from the
# pictures the launcher reads them from.
lb_frame() {
  local images="$1/Images"
  lb_L=$(/usr/bin/identify -format '%w' "$images/frmDialogLeft.gif")
  lb_T=$(/usr/bin/identify -format '%h' "$images/frmDialogTop.gif")
  lb_B=$(/usr/bin/identify -format '%h' "$images/frmDialogBottom.gif")
}

# lb_pointer_away: the pointer to the bottom left corner, where no tooltip can cover what a
# screenshot looks at.
lb_pointer_away() { xdotool mousemove 2 "$(($(xdotool getdisplaygeometry | cut -d' ' -f2) - 2))"; }

# lb_launcher_window [seconds]: the X id of the visible launcher window (caption begins
# with the design caption).
lb_launcher_window() { e2e_wait_window "^$lb_caption" "${1:-20}"; }

# lb_start_launcher DIR [EXE]: starts the launcher DIR/EXE (default ParvBundle.exe), sets pid
# and id (its process and window) and checks that the window shows.
lb_start_launcher() {
  e2e_start "$1" "${2:-ParvBundle.exe}"
  pid=$e2e_last_pid
  id=$(lb_launcher_window)
  e2e_check "the launcher shows" test -n "$id"
}

# lb_hidden_titles PREFIX: the titles of hidden top-level windows beginning with PREFIX.
lb_hidden_titles() { e2e_probe windows "$1" | sed -n 's/^hidden //p'; }

# lb_click_game ID INDEX COUNT: clicks the middle of game picture INDEX of a launcher window
# showing COUNT games, at the place the layout gives it.
lb_click_game() {
  local id="$1" index="$2" count="$3"
  e2e_geometry "$id"
  lb_expected_slot "$e2e_w" "$index" "$count"
  e2e_click $((e2e_x + lb_slot_x + lb_pic_w / 2)) $((e2e_y + lb_slot_y + lb_pic_h / 2))
}

# lb_expected_slot WIDTH INDEX COUNT [TITLE_BOTTOM]: lb_slot_x, lb_slot_y of a game picture
# in a launcher window of WIDTH pixels: rows of three with 8-pixel gaps, each row centred,
# under the title (whose bottom is T + L + title height unless given).
lb_expected_slot() {
  local width="$1" k="$2" count="$3" title_bottom="${4:-$((lb_T + lb_L + lb_title_h))}"
  local row=$((k / 3)) column=$((k % 3)) n
  n=$((count - 3 * row)); ((n > 3)) && n=3
  local row_width=$((n * lb_pic_w + 8 * (n - 1)))
  lb_slot_x=$((width / 2 - row_width / 2 + column * (lb_pic_w + 8)))
  lb_slot_y=$((title_bottom + row * (lb_pic_h + 8)))
}

# lb_check_pictures WHAT SHOT KEYS [WIDTH [TITLE_BOTTOM]]: one check per letter of KEYS that
# the game picture in that grid place shows that game's colour. The window's place comes from
# the last e2e_geometry; its width from there unless given.
lb_check_pictures() {
  local what="$1" shot="$2" keys="$3" width="${4:-$e2e_w}" title_bottom="${5:-}" k key
  for ((k = 0; k < ${#keys}; k++)); do
    key=${keys:k:1}
    lb_expected_slot "$width" "$k" "${#keys}" $title_bottom
    e2e_check "$what: picture $k shows ${key}'s game at $lb_slot_x,$lb_slot_y" lb_rect_has_colour "$shot" \
      $((e2e_x + lb_slot_x)) $((e2e_y + lb_slot_y)) "$lb_pic_w" "$lb_pic_h" "${lb_rgb[$key]}"
  done
}

# lb_rect_has_colour SHOT X Y W H RGB: the rectangle's four corner pixels have the colour
# and the pixels just outside its four sides do not.
lb_rect_has_colour() {
  local shot="$1" x="$2" y="$3" w="$4" h="$5" rgb="$6" got
  got=$(e2e_pixels "$shot" "$x" "$y" $((x + w - 1)) "$y" "$x" $((y + h - 1)) $((x + w - 1)) $((y + h - 1)) \
    $((x - 1)) $((y + h / 2)) $((x + w)) $((y + h / 2)) $((x + w / 2)) $((y - 1)) $((x + w / 2)) $((y + h)))
  local expected="$rgb"$'\n'"$rgb"$'\n'"$rgb"$'\n'"$rgb"
  [[ "$(head -n4 <<<"$got")" == "$expected" ]] && ! tail -n4 <<<"$got" | grep -qx "$rgb"
}

# lb_probe ARGS...: the launcher scenarios' Windows-side helper (tests-bin/launcher_probe.exe):
# tray tips, popup menus, the foreground window, window states, the end of a session.
lb_probe() { wine "$PARV_TESTS_BIN/launcher_probe.exe" "$@" 2>/dev/null | tr -d '\r'; }

# The middle line of the focus ring, the skin's gold, lies this many pixels outside a tile.
lb_ring_gold=232,185,49
lb_ring_out=3

# lb_focused SHOT COUNT: the index of the one game picture of a COUNT-game grid whose four
# sides carry the focus ring's gold line; "none" when none does, "many" when several do.
# The window's place and width come from the last e2e_geometry.
lb_focused() {
  local shot="$1" count="$2" k x y found=none points=()
  for ((k = 0; k < count; k++)); do
    lb_expected_slot "$e2e_w" "$k" "$count"
    x=$((e2e_x + lb_slot_x)) y=$((e2e_y + lb_slot_y))
    points+=($((x + lb_pic_w / 2)) $((y - lb_ring_out)) $((x - lb_ring_out)) $((y + lb_pic_h / 2))
             $((x + lb_pic_w - 1 + lb_ring_out)) $((y + lb_pic_h / 2)) $((x + lb_pic_w / 2)) $((y + lb_pic_h - 1 + lb_ring_out)))
  done
  local colours=() line
  while read -r line; do colours+=("$line"); done < <(e2e_pixels "$shot" "${points[@]}")
  for ((k = 0; k < count; k++)); do
    if [[ "${colours[4 * k]} ${colours[4 * k + 1]} ${colours[4 * k + 2]} ${colours[4 * k + 3]}" == \
          "$lb_ring_gold $lb_ring_gold $lb_ring_gold $lb_ring_gold" ]]; then
      [[ "$found" == none ]] && found=$k || found=many
    fi
  done
  echo "$found"
}

# lb_focus_is WINDOW_ID COUNT EXPECTED: a screenshot shows the ring around EXPECTED ("none":
# no ring at all).
lb_focus_is() {
  local shot="$e2e_tmp/focus.png" got
  lb_pointer_away
  sleep 0.3
  e2e_screenshot "$shot"
  e2e_geometry "$1"
  got=$(lb_focused "$shot" "$2")
  [[ "$got" == "$3" ]] || { echo "     the ring is around $got, not $3"; return 1; }
}

# lb_tray_tip: the tip of the (only) icon in the notification area.
lb_tray_tip() { lb_probe traytips | head -n1; }

# lb_tray_menu GAMES: opens the tray icon's menu with a right click and sets lb_menu_rows to
# the screen y of the middle of each of its lines, top to bottom (Show, the GAMES games,
# Exit), lb_menu_x to the x of their middle and lb_menu_blocks to the number of parts the
# separators cut it into. Found in a screenshot: the separators (and the borders) are the
# rows where a column near the menu's right edge, past every text, leaves its background.
lb_tray_menu() {
  local games="$1" geometry x y w h shot="$e2e_tmp/menu.png" column
  e2e_click 12 32 3
  local end=$((SECONDS + 5))
  until geometry=$(lb_probe menu | head -n1) && [[ -n "$geometry" ]]; do
    ((SECONDS < end)) || return 1
    sleep 0.2
  done
  read -r _ x y w h <<<"$geometry"
  sleep 0.3
  e2e_screenshot "$shot"
  lb_menu_x=$((x + w / 2))
  column=$(/usr/bin/convert "$shot" -crop "1x${h}+$((x + w - 6))+${y}" +repage -depth 8 txt:- |
           awk 'NR > 1 { split($1, at, /[,:]/); print at[2], $3 }')
  local background row colour previous=-2 edges=()
  background=$(awk '{ print $2 }' <<<"$column" | sort | uniq -c | sort -rn | awk 'NR == 1 { print $2 }')
  while read -r row colour; do
    # A run of rows off the background is one edge; its first row marks it.
    [[ "$colour" != "$background" ]] && ((row != previous + 1)) && edges+=("$row")
    [[ "$colour" != "$background" ]] && previous=$row
  done <<<"$column"
  lb_menu_blocks=$((${#edges[@]} - 1))
  lb_menu_rows=()
  ((lb_menu_blocks == 3)) || return 0
  local k top=$((y + edges[1])) bottom=$((y + edges[2]))
  lb_menu_rows+=($((y + (edges[0] + edges[1]) / 2)))
  for ((k = 0; k < games; k++)); do lb_menu_rows+=($((top + (bottom - top) * (2 * k + 1) / (2 * games)))); done
  lb_menu_rows+=($((y + (edges[2] + edges[3]) / 2)))
}
