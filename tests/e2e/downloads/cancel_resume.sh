#!/usr/bin/env bash
# Real input on the progress dialog during a throttled transfer: Escape, "c", "n" and a click
# on Cancel cancel
# (the dialog hides at once, the partial file stays, the user is told); the next attempt asks
# to resume and, on Yes, continues with a Range request to the same bytes. Enter and space do
# nothing while OK is disabled; "y" hides the dialog while the transfer goes on to its end.
source "$(dirname "$0")/offer_lib.sh"
offer_bundle Cancel
installer="$bundle/Install-Hearts.exe"
full=$(size_of "$served/Install-Hearts.exe")
resume_text=$'Would you like to resume your previous download?\n(Click "No" to start over)'

# picture_size NAME: "width height" of a skin picture.
picture_size() { /usr/bin/identify -format '%w %h' "$bundle/Images/$1"; }

# click_cancel: a real click on the dialog's Cancel button, placed as the dialog lays it out:
# right-aligned inside the right frame, its row ending 8 pixels above the bottom frame.
click_cancel() {
  local id cancel_w cancel_h ok_h right_w bottom_h
  id=$(e2e_wait_window '^Downloading\.\.\.$' 5) || return 1
  e2e_geometry "$id"
  read -r cancel_w cancel_h <<<"$(picture_size butBrassCancel.gif)"
  read -r _ ok_h <<<"$(picture_size butBrassOK.gif)"
  read -r right_w _ <<<"$(picture_size frmDialogRight.gif)"
  read -r _ bottom_h <<<"$(picture_size frmDialogBottom.gif)"
  e2e_click $((e2e_x + e2e_w - cancel_w - right_w - 20 + cancel_w / 2)) \
    $((e2e_y + e2e_h - bottom_h - 8 - ok_h + cancel_h / 2))
}

# wait_for_shrink FILE SIZE: until FILE is gone or holds fewer than SIZE bytes.
wait_for_shrink() {
  local end=$((SECONDS + 20))
  while ((SECONDS < end)); do
    (($(size_of "$1") < $2)) && return 0
    sleep 0.05
  done
  return 1
}

# cancel_with KEY RESUME_ANSWER: one launcher run cancelled by KEY (or "click") mid-transfer.
cancel_with() {
  local key="$1" answer="$2"
  e2e_check "$key: offer" offer Hearts yes
  if [[ -n "$answer" ]]; then
    local old
    old=$(size_of "$installer")
    e2e_check "$key: the partial file brings the resume question" test "$(box "$answer")" == "$resume_text"
    # "No" starts the file over: wait for that, or the old bytes would pass for new ones below.
    [[ "$answer" != no ]] || e2e_check "$key: the file is started over" wait_for_shrink "$installer" "$old"
  fi
  e2e_check "$key: the dialog shows" dialog_id
  e2e_check "$key: the transfer is under way" wait_for_bytes "$installer" 200000 60
  if [[ "$key" == click ]]; then click_cancel; else xdotool key "$key"; fi
  e2e_check "$key: the dialog hides at once" e2e_wait_no_window '^Downloading\.\.\.$' 1
  e2e_check "$key: the user is told it was cancelled" \
    test "$(box ok)" == "Download of Hearts cancelled$tail_text"
  e2e_check "$key: the launcher ends" e2e_wait_exit "$launcher_pid" 20
  local kept
  kept=$(size_of "$installer")
  e2e_check "$key: the partial file stays ($kept of $full bytes)" test "$kept" -gt 0 -a "$kept" -lt "$full"
  e2e_check "$key: the partial file was not started" test ! -e "$bundle/Installed-Hearts.txt"
}

cancel_with Escape ""
cancel_with c no
cancel_with n no
cancel_with click no

e2e_check "Enter/space: offer" offer Hearts yes
e2e_check "Enter/space: start over" test "$(box no)" == "$resume_text"
e2e_check "Enter/space: the dialog shows" dialog_id
e2e_check "Enter/space: the transfer is under way" wait_for_bytes "$installer" 200000 60
xdotool key Return space
sleep 1
e2e_check "Enter/space: the dialog is still there" dialog_id 1

# drag_by_title DX DY: drags the dialog by its title band; succeeds when it moved by that much.
drag_by_title() {
  local id x0 y0
  id=$(e2e_wait_window '^Downloading\.\.\.$' 5) || return 1
  e2e_geometry "$id"
  x0=$e2e_x y0=$e2e_y
  xdotool mousemove $((x0 + e2e_w / 2)) $((y0 + 10)) sleep 0.1 mousedown 1 sleep 0.1 \
    mousemove $((x0 + e2e_w / 2 + $1)) $((y0 + 10 + $2)) sleep 0.1 mouseup 1 sleep 0.3
  e2e_geometry "$id"
  ((e2e_x == x0 + $1 && e2e_y == y0 + $2)) || { echo "moved to $e2e_x,$e2e_y from $x0,$y0"; return 1; }
}
e2e_check "the dialog can be dragged by its title band during the transfer" drag_by_title 60 -40
xdotool key Escape
e2e_check "Enter/space: Escape still cancels" test "$(box ok)" == "Download of Hearts cancelled$tail_text"
e2e_check "Enter/space: the launcher ends" e2e_wait_exit "$launcher_pid" 20

before=$(size_of "$installer")
log_lines=$(wc -l <"$nginx_log")
e2e_check "resume: offer" offer Hearts yes
e2e_check "resume: answer Yes" test "$(box yes)" == "$resume_text"
e2e_check "resume: the dialog shows" dialog_id
xdotool sleep 0.5 key y
e2e_check "resume: y hides the dialog" e2e_wait_no_window '^Downloading\.\.\.$' 2
e2e_check "resume: the transfer went on and the installer ran" wait_for_file "$bundle/Installed-Hearts.txt" 60
e2e_check "resume: the file is byte for byte the served one" cmp "$installer" "$served/Install-Hearts.exe"
e2e_check "resume: no message" no_box_within 2
e2e_check "resume: the launcher ends" e2e_wait_exit "$launcher_pid" 20
e2e_check "resume: nginx served a partial reply from byte $((before - 1)) on" \
  bash -c "tail -n +$((log_lines + 1)) '$nginx_log' | grep -q '\"GET /anonftp/Install-Hearts.exe HTTP/1.0\" 206 $((full - before + 1)) '"
e2e_finish
