#!/usr/bin/env bash
# A standard launcher whose Hearts is missing offers its installer; No changes nothing; Yes
# downloads it with the progress dialog (screenshot mid-transfer), verifies its signature and
# starts it, after which the launcher starts the installed Hearts. A missing installer (404)
# says "failed" and starts nothing.
source "$(dirname "$0")/offer_lib.sh"
artifacts="$PARV_BIN/../artifacts"
mkdir -p "$artifacts"

offer_bundle Offer
log_start=$(($(wc -l <"$nginx_log") + 1))
e2e_check "the offer for a missing Hearts reads as it must (answer No)" offer Hearts no
e2e_check "after No the launcher ends" e2e_wait_exit "$launcher_pid" 20
e2e_check "after No nothing was downloaded" test ! -e "$bundle/Install-Hearts.exe"
e2e_check "after No nothing was asked of the server" bash -c "! tail -n +$log_start '$nginx_log' | grep -q Install-Hearts"

e2e_check "the offer again (answer Yes)" offer Hearts yes
e2e_check "the progress dialog shows" dialog_id
e2e_check "the transfer is under way" wait_for_bytes "$bundle/Install-Hearts.exe" 500000 60
dialog=$(e2e_wait_window '^Downloading\.\.\.$' 5)
e2e_geometry "$dialog"
shot="$artifacts/downloads-progress.png"
e2e_screenshot "$shot"
e2e_check "a screenshot of the dialog mid-transfer was kept" test -s "$shot"

# picture_pixel NAME X Y: a pixel of a skin picture as "R,G,B".
picture_pixel() { e2e_pixel "$bundle/Images/$1" "$2" "$3"; }
read -r hole_w hole_h <<<"$(/usr/bin/identify -format '%w %h' "$bundle/Images/frmProgressHole.gif")"
# The trough (centred, the bar 1 pixel inside its top) where the dialog tells screen readers it is.
read -r trough_x trough_y _ <<<"$(wine "$PARV_TESTS_BIN/access_reader.exe" where 'Downloading...' Progress 2>/dev/null | tr -d '\r')"
e2e_check "the trough is centred in the dialog" test "$((trough_x - e2e_x))" -eq "$(((e2e_w - hole_w) / 2))"
e2e_check "the bar is filled at its start" \
  test "$(e2e_pixel "$shot" $((trough_x + 3)) $((trough_y + 8)))" == "$(picture_pixel frmProgressBar.gif 3 7)"
e2e_check "the trough still shows at its end" \
  test "$(e2e_pixel "$shot" $((trough_x + hole_w - 12)) $((trough_y + 8)))" == \
  "$(picture_pixel frmProgressHole.gif $((hole_w - 12)) 8)"
e2e_check "the installer ran (its proof appears)" wait_for_file "$bundle/Installed-Hearts.txt" 60
e2e_check "the download is byte for byte the served installer" \
  cmp "$bundle/Install-Hearts.exe" "$served/Install-Hearts.exe"
e2e_check "the installer got its quoted path as its whole command line" \
  grep -qxF "\"$(e2e_winpath "$bundle")\\Install-Hearts.exe\"" "$bundle/Installed-Hearts.txt"
e2e_check "no message followed a verified installer" no_box_within 2
e2e_check "the launcher ends after the offer" e2e_wait_exit "$launcher_pid" 20

e2e_start "$bundle" ParvBundle.exe /Hearts
e2e_check "the next start opens the installed Hearts" e2e_window_appears '^Parvelle Hearts$' 20
e2e_check "and asks nothing" no_box_within 1
e2e_probe close "Parvelle Hearts" >/dev/null

e2e_check "a missing installer is offered as well" offer Mahjongg yes
e2e_check "its failure is reported" \
  test "$(box ok)" == "Download of Mahjongg failed$tail_text"
e2e_check "nothing was started" test ! -e "$bundle/Installed-Mahjongg.txt"
e2e_check "the launcher ends" e2e_wait_exit "$launcher_pid" 20
e2e_finish
