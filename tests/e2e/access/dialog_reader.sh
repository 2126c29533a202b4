#!/usr/bin/env bash
# The progress dialog of a real installer download (Hearts, 1.2 MB at about 100 kB/s) as a
# screen reader and a keyboard user meet it: the message, the bar with its percentage, the
# details under it and the two buttons (OK disabled and greyed for the whole transfer), read
# from another process; Tab puts a gold ring on Cancel and tells screen readers, Enter then
# presses Cancel. Then a host that takes the connection and never answers: the dialog says
# it waits, and after ten seconds that no data came. Screenshots in build/win/artifacts/:
# dialog-details.png, dialog-focus.png, dialog-stalled.png.
source "$PARV_SOURCE/tests/e2e/downloads/offer_lib.sh"
artifacts="$PARV_BIN/../artifacts"
mkdir -p "$artifacts"
dialog_title='Downloading...'

reader() { wine "$PARV_TESTS_BIN/access_reader.exe" "$@" 2>/dev/null | tr -d '\r'; }
# is_grey R,G,B: no colour in the pixel; is_coloured: some.
is_grey() { IFS=, read -r r g b <<<"$1"; ((r == g && g == b)); }
is_coloured() { ! is_grey "$1"; }

offer_bundle Reader
e2e_check "the offer for a missing Hearts (answer Yes)" offer Hearts yes
e2e_check "the progress dialog shows" dialog_id
e2e_check "the transfer is under way" wait_for_bytes "$bundle/Install-Hearts.exe" 300000 60
sleep 1.5   # a speed needs a second or more of arrivals

echo "# the dialog read from another process"
tree=$(reader tree "$dialog_title")
echo "$tree"
e2e_check "the window is named by its caption" grep -q "^0|client|$dialog_title|" <<<"$tree"
e2e_check "the message is static text" \
  grep -qx "[0-9]|static text|Downloading Hearts\\\\nPlease be patient...|||read-only|" <<<"$tree"
e2e_check "the bar is a progress bar whose value is the percentage" \
  grep -qE "^[0-9]\|progress bar\|Progress\|\|[0-9]{1,3}%\|read-only\|$" <<<"$tree"
e2e_check "the details say how much, how fast and how long" \
  grep -qE "^[0-9]\|static text\|[0-9.]+ KB of 1\.[0-9] MB\\\\n[0-9.]+ KB/s, about [0-9]+ s left\|\|\|read-only\|$" <<<"$tree"
e2e_check "OK is there but unavailable" grep -qE "^[0-9]\|push button\|OK\|\|\|unavailable\|Press$" <<<"$tree"
e2e_check "Cancel can be pressed" grep -qE "^[0-9]\|push button\|Cancel\|\|\|focusable\|Press$" <<<"$tree"

shot="$artifacts/dialog-details.png"
e2e_screenshot "$shot"
read -r ok_x ok_y ok_w ok_h <<<"$(reader where "$dialog_title" OK)"
read -r cancel_x cancel_y cancel_w cancel_h <<<"$(reader where "$dialog_title" Cancel)"
# Five points across each button: the disabled OK shows no colour at all, Cancel its brass.
ok_points=() cancel_points=()
for i in 1 2 3 4 5; do
  ok_points+=($((ok_x + ok_w * i / 6)) $((ok_y + ok_h / 2)))
  cancel_points+=($((cancel_x + cancel_w * i / 6)) $((cancel_y + cancel_h / 2)))
done
mapfile -t ok_pixels < <(e2e_pixels "$shot" "${ok_points[@]}")
mapfile -t cancel_pixels < <(e2e_pixels "$shot" "${cancel_points[@]}")
all_grey() { local p; for p in "$@"; do is_grey "$p" || return 1; done; }
any_coloured() { local p; for p in "$@"; do is_coloured "$p" && return 0; done; return 1; }
e2e_check "the disabled OK looks grey (${ok_pixels[*]})" all_grey "${ok_pixels[@]}"
e2e_check "the enabled Cancel keeps its colour (${cancel_pixels[*]})" any_coloured "${cancel_pixels[@]}"

echo "# Tab puts the focus cue on Cancel (OK is disabled), Enter presses it"
xdotool key Tab
sleep 0.5
tree=$(reader tree "$dialog_title")
e2e_check "screen readers find Cancel focused" \
  grep -qE "^[0-9]\|push button\|Cancel\|\|\|focused,focusable\|Press$" <<<"$tree"
shot="$artifacts/dialog-focus.png"
e2e_screenshot "$shot"
# The ring: three lines from 4 pixels outside the button, dark gold, gold, light gold.
gold="232,185,49"
e2e_check "a gold ring stands left of Cancel" \
  test "$(e2e_pixel "$shot" $((cancel_x - 3)) $((cancel_y + cancel_h / 2)))" = "$gold"
e2e_check "and above it" test "$(e2e_pixel "$shot" $((cancel_x + cancel_w / 2)) $((cancel_y - 3)))" = "$gold"
e2e_check "its outer line is dark gold" \
  test "$(e2e_pixel "$shot" $((cancel_x - 4)) $((cancel_y + cancel_h / 2)))" = "138,90,18"
e2e_check "none around OK" \
  test "$(e2e_pixel "$shot" $((ok_x - 3)) $((ok_y + ok_h / 2)))" != "$gold"
xdotool key Return
e2e_check "Enter on Cancel cancels the download" \
  test "$(box ok 20)" = "Download of Hearts cancelled$tail_text"
e2e_check "the launcher ends after the message" e2e_wait_exit "$launcher_pid" 20

echo "# a host that takes the connection and says nothing"
# A listening socket that never accepts: the system completes the connection and keeps the
# request; no reply ever comes.
silent_port=$((${PARV_PORT_BASE:-18000} + 97))
/usr/bin/python3 -c "import socket, time
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(('127.0.0.1', $silent_port)); s.listen(4); time.sleep(60)" &
e2e_pids+=($!)
offer_bundle Silent
printf 'DownloadHost=127.0.0.1:%s\r\n' "$silent_port" >"$bundle/Images/vendor.gif"
e2e_check "the offer (answer Yes)" offer Hearts yes
e2e_check "the progress dialog shows" dialog_id
sleep 2
details=$(reader tree "$dialog_title" | grep -E '^[0-9]\|static text\|' | tail -n1)
e2e_check "before ten seconds it waits for the server ($details)" \
  grep -qx '[0-9]|static text|Waiting for the server...\\n|||read-only|' <<<"$details"
sleep 10
tree=$(reader tree "$dialog_title")
echo "$tree"
e2e_check "after ten seconds it says how long no data came" \
  grep -qE '^[0-9]\|static text\|Waiting for the server...\\nNo data for 1[0-9] s\|\|\|read-only\|$' <<<"$tree"
e2e_check "the bar still reads 0%" grep -qE '^[0-9]\|progress bar\|Progress\|\|0%\|' <<<"$tree"
e2e_screenshot "$artifacts/dialog-stalled.png"
xdotool key Escape
e2e_check "Escape cancels the waiting download" test "$(box ok 20)" = "Download of Hearts cancelled$tail_text"
e2e_check "the launcher ends after the message" e2e_wait_exit "$launcher_pid" 20
e2e_finish
