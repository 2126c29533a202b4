# Sourced by the installer-offer scenarios: a standard launcher bundle whose vendor file points
# the maker's web host at the loopback nginx, the installers served there, and a reader and
# answerer of the launcher's message boxes.
source "$PARV_SOURCE/tests/e2e/lib.sh"
bash "$PARV_SOURCE/tests/downloads/serve_downloads.sh" "$PARV_TESTS_BIN/signed" || exit 1
served="$PARV_WWW_ROOT/anonftp"
nginx_log="$PARV_NGINX_LOG"
app_title="Parvelle Bundle Launcher"
tail_text=".  You can resume your download by selected the game from the Bundle Launcher's menu."

# The machine policy of installer trust, in the test prefix. Other tests share the prefix:
# the scenario removes what it wrote when it ends.
policy_root='HKLM\SOFTWARE\Policies\Parvelle'
policy_key="$policy_root\\Bundle"
trap 'wine reg delete "$policy_root" /f >/dev/null 2>&1' EXIT

# trust_keys STEM...: the policy trusts the keys of these test certificates (tests-bin/signed/
# certs/STEM.pin) and no others; without STEM it trusts none.
trust_keys() {
  local stem list=""
  for stem in "$@"; do list+="${list:+\0}$(cat "$PARV_TESTS_BIN/signed/certs/$stem.pin")"; done
  if [[ -z "$list" ]]; then
    wine reg delete "$policy_key" /v InstallerKeys /f >/dev/null 2>&1
    return 0
  fi
  wine reg add "$policy_key" /v InstallerKeys /t REG_MULTI_SZ /d "$list" /f >/dev/null 2>&1
}

# offer_bundle NAME: a fresh launcher folder (its name has a space) with the stand-in game
# beside it, the policy trusting the good test signer; sets `bundle`.
offer_bundle() {
  bundle="$e2e_tmp/$1 Bundle"
  rm -rf "$bundle"
  mkdir -p "$bundle"
  cp "$PARV_BIN/ParvBundle.exe" "$PARV_BIN/parvgame.exe" "$bundle/"
  cp -r "$PARV_BIN/Images" "$bundle/"
  printf 'DownloadHost=127.0.0.1:%s\r\n' "$PARV_HTTP_PORT" >"$bundle/Images/vendor.gif"
  trust_keys good
}

# box ANSWER [SECONDS]: waits for the launcher's next message box, prints its text, answers it.
box() { e2e_msgbox "$app_title" "$1" "${2:-20}"; }

# no_box_within SECONDS: succeeds when no message box of the launcher shows within the time.
no_box_within() { ! e2e_msgbox "$app_title" ok "$1" >/dev/null; }

# offer GAME ANSWER: starts the launcher on GAME (which is missing) and answers its offer;
# succeeds when the offer reads as it must. Sets `launcher_pid`.
offer() {
  e2e_start "$bundle" ParvBundle.exe "/$1"
  launcher_pid=$e2e_last_pid
  local text
  text=$(box "$2")
  [[ "$text" == "Would you like me to download Parvelle $1 Quellin and run its installer for you?" ]] ||
    { echo "offer read: $text"; return 1; }
}

size_of() { stat -c %s "$1" 2>/dev/null || echo -1; }

# wait_for_bytes FILE N [seconds]: until FILE holds at least N bytes.
wait_for_bytes() {
  local end=$((SECONDS + ${3:-60}))
  while ((SECONDS < end)); do
    (($(size_of "$1") >= $2)) && return 0
    sleep 0.05
  done
  return 1
}

# wait_for_file FILE [seconds]
wait_for_file() { wait_for_bytes "$1" 0 "${2:-60}"; }

# dialog_id [seconds]: the progress dialog is on the screen.
dialog_id() { e2e_window_appears '^Downloading\.\.\.$' "${1:-20}"; }
