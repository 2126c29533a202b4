# The launcher and its progress dialog on a screen of DPI pixels per inch (LogPixels), in a
# Wine prefix of their own (dpi_prefix.sh): every size and place is the 96-DPI figure scaled,
# the game pictures are the artwork drawn for that DPI (at 192 the 200 % set as drawn, not the
# 100 % set stretched), the caption is rendered at that DPI, and a real click hits the scaled
# Cancel button. Usage: dpi_scale.sh DPI (96, 144 or 192: the DPIs an artwork set is drawn for).
dpi="$1"
source "$PARV_SOURCE/tests/e2e/downloads/offer_lib.sh"
source "$(dirname "$0")/dpi_prefix.sh"
trap dpi_stop_prefix EXIT

case "$dpi" in
  96) set_dir="" ;;
  144) set_dir="150/" ;;
  192) set_dir="200/" ;;
  *) echo "no artwork set is drawn for $dpi DPI" >&2; exit 2 ;;
esac
# scaled N: a design length (96 DPI) at this DPI, halves up.
scaled() { echo $((($1 * dpi + 48) / 96)); }
# near A B: A and B differ by at most 2 pixels.
near() { (($1 - $2 <= 2 && $2 - $1 <= 2)); }
# art NAME: "width height" of the picture drawn for this DPI.
art() { /usr/bin/identify -format '%w %h' "$PARV_BIN/Images/$set_dir$1"; }
# differing SHOT X Y W H PICTURE: how many pixels of the screenshot's rectangle differ from the
# picture (beyond JPEG-free GIF rounding).
differing() {
  /usr/bin/convert "$1" -crop "$4x$5+$2+$3" +repage "$e2e_tmp/crop.png"
  /usr/bin/compare -metric AE -fuzz 2% "$e2e_tmp/crop.png" "$6" null: 2>&1 | cut -d' ' -f1
}
pointer_away() { xdotool mousemove 2 "$(($(xdotool getdisplaygeometry | cut -d' ' -f2) - 2))"; }

if ! dpi_use_prefix "$dpi"; then
  e2e_check "the DPI prefix is ready" false
  e2e_finish
fi
e2e_check "the prefix's screen has $dpi DPI" \
  test "$(e2e_reg_query 'HKCU\Control Panel\Desktop' LogPixels)" = "$(printf '0x%x' "$dpi")"

# ---- the launcher with nine games: window, tiles, artwork, caption ----
programs=(ParvHearts.exe LumoSpades.exe ParvEuchre.exe ParvCribbage.exe LumoGin.exe ParvRummy.exe
          ParvChess.exe LumoCheckers.exe ParvMahjongg.exe)
keys=HSECGRZKM
grid="$e2e_tmp/grid"
mkdir -p "$grid"
cp "$PARV_BIN/ParvBundle.exe" "$grid/"
cp -r "$PARV_BIN/Images" "$grid/"
for program in "${programs[@]}"; do cp "$PARV_BIN/parvgame.exe" "$grid/$program"; done
e2e_start "$grid" ParvBundle.exe
pid=$e2e_last_pid
if id=$(e2e_wait_window "^Parvelle Bundle Launcher" 30); then
  pointer_away
  sleep 1
  shot="$e2e_tmp/launcher-$dpi.png"
  e2e_screenshot "$shot"
  mkdir -p "$PARV_BIN/../artifacts" && cp "$shot" "$PARV_BIN/../artifacts/launcher-$dpi-dpi.png"
  e2e_geometry "$id"
  read -r L _ <<<"$(art frmDialogLeft.gif)"
  read -r _ T <<<"$(art frmDialogTop.gif)"
  read -r _ B <<<"$(art frmDialogBottom.gif)"
  read -r title_w title_h <<<"$(art buntitleALL.gif)"
  read -r pic_w pic_h <<<"$(art bun_H.gif)"
  gap=$(scaled 8)
  width=$((title_w + 2 * (gap + L)))
  top=$((T + L + title_h))
  height=$((top + 3 * (pic_h + gap) - gap + $(scaled 16) + B))
  e2e_check "the window is $width x $height ($e2e_w x $e2e_h)" test "$e2e_w $e2e_h" = "$width $height"
  e2e_check "its width is the 96-DPI width 618 scaled ($e2e_w)" near "$e2e_w" "$(scaled 618)"
  e2e_check "its height is the 96-DPI height 508 scaled ($e2e_h)" near "$e2e_h" "$(scaled 508)"
  e2e_check "the tiles are the 96-DPI 180 x 116 scaled ($pic_w x $pic_h)" \
    test "$pic_w $pic_h" = "$(scaled 180) $(scaled 116)"
  row_left=$((width / 2 - (3 * pic_w + 2 * gap) / 2))
  for ((k = 0; k < 9; k++)); do
    x=$((e2e_x + row_left + k % 3 * (pic_w + gap))) y=$((e2e_y + top + k / 3 * (pic_h + gap)))
    picture="$PARV_BIN/Images/${set_dir}bun_${keys:k:1}.gif"
    e2e_check "tile $k shows ${set_dir:-100/}bun_${keys:k:1}.gif as drawn" \
      test "$(differing "$shot" "$x" "$y" "$pic_w" "$pic_h" "$picture")" = 0
  done
  if ((dpi == 192)); then
    # Not the 100 % picture stretched: doubled it differs in many pixels (text, edges), and the
    # banner's two lines stand two rows each in their own colours above the dark banner.
    /usr/bin/convert "$PARV_BIN/Images/bun_H.gif" -scale 200% "$e2e_tmp/doubled.png"
    x=$((e2e_x + row_left)) y=$((e2e_y + top))
    stretched=$(differing "$shot" "$x" "$y" "$pic_w" "$pic_h" "$e2e_tmp/doubled.png")
    e2e_check "the 200 % tile is no stretched 100 % picture ($stretched pixels differ)" test "$stretched" -gt 2000
    e2e_check "the banner lines are sharp: two rows of each colour" test \
      "$(e2e_pixels "$shot" $((x + 40)) $((y + 180)) $((x + 40)) $((y + 181)) $((x + 40)) $((y + 182)) \
        $((x + 40)) $((y + 183)) $((x + 40)) $((y + 184)) | tr '\n' ' ')" \
      = "138,90,18 138,90,18 232,185,49 232,185,49 46,22,6 "
  fi
  # The caption's white text, 13 pixels from its top to its baseline at 96 DPI, scaled.
  ink=$(/usr/bin/convert "$shot" -crop "${width}x$T+$e2e_x+$e2e_y" +repage -fill black +opaque white -trim \
    -format '%h' info:)
  e2e_check "the caption is rendered at $dpi DPI (white text $ink pixels high)" near "$ink" "$(scaled 13)"
  xdotool key Escape
  e2e_check "Escape ends the launcher" e2e_wait_exit "$pid" 20
else
  e2e_check "the launcher window appears" false
fi

# ---- the progress dialog: its size and a real click on its scaled Cancel button ----
offer_bundle "Dpi$dpi"
installer="$bundle/Install-Hearts.exe"
e2e_check "the offer for a missing game" offer Hearts yes
if dialog=$(e2e_wait_window '^Downloading\.\.\.$' 10); then
  e2e_check "the transfer is under way" wait_for_bytes "$installer" 100000 60
  e2e_geometry "$dialog"
  e2e_check "the dialog is the design's 323 pixels scaled ($e2e_w)" test "$e2e_w" = "$(scaled 323)"
  read -r cancel_w cancel_h <<<"$(art butBrassCancel.gif)"
  read -r _ ok_h <<<"$(art butBrassOK.gif)"
  read -r R _ <<<"$(art frmDialogRight.gif)"
  read -r _ B <<<"$(art frmDialogBottom.gif)"
  e2e_check "the buttons are the 96-DPI 90 x 28 scaled ($cancel_w x $cancel_h)" \
    test "$cancel_w $cancel_h" = "$(scaled 90) $(scaled 28)"
  e2e_click $((e2e_x + e2e_w - cancel_w - R - $(scaled 20) + cancel_w / 2)) \
    $((e2e_y + e2e_h - B - $(scaled 8) - ok_h + cancel_h / 2))
  e2e_check "a click on the scaled Cancel button hides the dialog" e2e_wait_no_window '^Downloading\.\.\.$' 2
  e2e_check "the user is told it was cancelled" test "$(box ok)" == "Download of Hearts cancelled$tail_text"
else
  e2e_check "the progress dialog appears" false
fi
e2e_check "the launcher ends" e2e_wait_exit "$launcher_pid" 20

e2e_finish
