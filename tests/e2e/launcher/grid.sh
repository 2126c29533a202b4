# The launcher window's layout: 1, 4, 7 and 9 games (and 2 without a title picture) in
# rows of three under the title, each row centred; the window sized around them. Sizes
# and places are read from the real window and a screenshot. Escape closes each one.
source "$(dirname "$0")/launcher_lib.sh"

# Parv and Lumo programs beside the launcher, the first N of the scan order.
programs=(ParvHearts.exe LumoSpades.exe ParvEuchre.exe ParvCribbage.exe LumoGin.exe ParvRummy.exe
          ParvChess.exe LumoCheckers.exe ParvMahjongg.exe)
keys=HSECGRZKM

# check_grid COUNT [notitle|masked]: masked gives the title (HSE, the code of Hearts alone) a
# black band across its middle,
# which the title's mask must leave transparent.
check_grid() {
  local count="$1" variant="${2:-}" notitle="" dir id shot k pid
  [[ "$variant" == notitle ]] && notitle=1
  dir=$(lb_bundle "grid$count$variant")
  lb_frame "$dir"
  for ((k = 0; k < count; k++)); do lb_game "$dir" "${programs[k]}"; done
  [[ -n "$notitle" ]] && rm -f "$dir"/Images/buntitle*.gif
  if [[ "$variant" == masked ]]; then
    /usr/bin/convert -size "${lb_title_w}x${lb_title_h}" "xc:rgb($lb_title_rgb)" -fill black \
      -draw "rectangle 140,0 159,$((lb_title_h - 1))" "$dir/Images/buntitleHSE.gif"
  fi
  e2e_start "$dir" ParvBundle.exe
  pid=$e2e_last_pid
  if ! id=$(lb_launcher_window); then
    e2e_check "$count games: the launcher window appears" false
    return
  fi
  lb_pointer_away
  sleep 0.5
  shot="$e2e_tmp/grid$count.png"
  e2e_screenshot "$shot"
  e2e_geometry "$id"

  local width height title_bottom
  if [[ -n "$notitle" ]]; then
    # The design width (6360 twips) and the design title box (240 + 255 twips down).
    width=$((6360 / 15)) title_bottom=$(((240 + 255) / 15))
  else
    width=$((lb_title_w + 2 * (8 + lb_L))) title_bottom=$((lb_T + lb_L + lb_title_h))
    e2e_check "$count games: the title is centred at the top" lb_rect_has_colour "$shot" \
      $((e2e_x + width / 2 - lb_title_w / 2)) $((e2e_y + lb_T + lb_L)) "$lb_title_w" "$lb_title_h" "$lb_title_rgb"
  fi
  if [[ "$variant" == masked ]]; then
    local band
    band=$(e2e_pixels "$shot" $((e2e_x + width / 2 - lb_title_w / 2 + 150)) $((e2e_y + lb_T + lb_L + lb_title_h / 2)))
    e2e_check "the title's black band shows the skin beneath ($band)" test "$band" != 0,0,0 -a "$band" != "$lb_title_rgb"
  fi
  lb_expected_slot "$width" $((count - 1)) "$count" "$title_bottom"
  height=$((lb_slot_y + lb_pic_h + 16 + lb_B))
  e2e_check "$count games: window $e2e_w x $e2e_h is $width x $height" test "$e2e_w $e2e_h" = "$width $height"
  lb_check_pictures "$count games" "$shot" "${keys:0:count}" "$width" "$title_bottom"
  if ((count == 1)); then
    # Dragging by the title bar moves the window with the pointer.
    local x=$e2e_x y=$e2e_y
    xdotool mousemove $((x + width / 2)) $((y + lb_T / 2)) mousedown 1 sleep 0.2 \
      mousemove $((x + width / 2 + 40)) $((y + lb_T / 2 + 30)) sleep 0.2 mouseup 1
    sleep 0.3
    e2e_geometry "$id"
    e2e_check "a drag by the title bar moves the window by 40,30" test "$e2e_x $e2e_y" = "$((x + 40)) $((y + 30))"
  fi
  xdotool key Escape
  e2e_check "$count games: Escape ends the launcher" e2e_wait_exit "$pid"
}

check_grid 1
check_grid 4
check_grid 7
check_grid 9
check_grid 2 notitle
check_grid 1 masked

e2e_finish
