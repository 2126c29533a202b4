# Sourced by scripts: a display for the Windows programs and a Wine prefix owned by a build tree.
# parv_start_display          uses $DISPLAY when it answers, else starts Xvfb on a free display
# parv_prepare_prefix DIR     creates (once) and configures the Wine prefix DIR, starts its server
# parv_hold_desktop EXE       keeps Wine's desktop process up for a test run (see below)
# parv_stop_display_and_wine  stops what the three above started

parv_started_xvfb_pid=""

parv_start_display() {
  if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  local fdfile
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  parv_started_xvfb_pid=$!
  local tries=0
  until [[ -s "$fdfile" ]]; do
    ((++tries > 100)) && { echo "Xvfb did not start" >&2; rm -f "$fdfile"; return 1; }
    sleep 0.1
  done
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
}

parv_prepare_prefix() {
  export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [[ ! -f "$WINEPREFIX/.parv-configured" ]]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
  fi
  # A persistent server and Wine's background services started here, outside any
  # pipe: started inside CTest they would inherit its output and hang it.
  wineserver -p </dev/null >/dev/null 2>&1
  wine wineboot </dev/null >/dev/null 2>&1
  if [[ ! -f "$WINEPREFIX/.parv-configured" ]]; then
    local reg=(wine reg add)
    "${reg[@]}" 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
    "${reg[@]}" 'HKLM\System\CurrentControlSet\Services\winebus' /v 'Enable SDL' /t REG_DWORD /d 0 /f
    "${reg[@]}" 'HKLM\System\CurrentControlSet\Services\winebus' /v DisableHidraw /t REG_DWORD /d 1 /f
    "${reg[@]}" 'HKLM\System\CurrentControlSet\Services\winebus' /v DisableInput /t REG_DWORD /d 1 /f
    "${reg[@]}" 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
      /v 'Comic Sans MS' /t REG_SZ /d 'Comic Neue' /f
    touch "$WINEPREFIX/.parv-configured"
  fi >/dev/null 2>&1 </dev/null
  parv_register_accessibility_proxy
}

# Screen readers in another process reach our windows' IAccessible through oleacc's
# proxy/stub, which a new Wine prefix does not register. Checked on every start, so prefixes
# made before this line get it too.
parv_register_accessibility_proxy() {
  local key='HKCR\Interface\{618736E0-3C3D-11CF-810C-00AA00389B71}\ProxyStubClsid32'
  local factory='{03022430-ABC4-11D0-BDE2-00AA001A1953}'
  wine reg query "$key" /ve 2>/dev/null </dev/null | grep -qi "$factory" && return 0
  wine reg add "$key" /ve /t REG_SZ /d "$factory" /f >/dev/null 2>&1 </dev/null
}

# parv_hold_desktop EXE: starts EXE (tests-bin/desktop_holder.exe) outside any pipe and waits
# until Wine's desktop process of this prefix is up. Wine ends that process a second after its
# last windowed program and starts it again with the next one, which then hands it its own
# output: a test that started it kept CTest waiting until the desktop ended. Held for the whole
# run, the desktop starts once, here. parv_stop_display_and_wine ends it with the server.
parv_hold_desktop() {
  wine "$1" </dev/null >/dev/null 2>&1 &
  local tries=0 pid
  while ((tries++ < 100)); do
    for pid in $(pgrep -f 'explorer.exe /desktop'); do
      tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && return 0
    done
    sleep 0.1
  done
  echo "Wine's desktop did not start" >&2
  return 1
}

parv_stop_display_and_wine() {
  if [[ -n "${WINEPREFIX:-}" ]]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  if [[ -n "$parv_started_xvfb_pid" ]]; then
    kill "$parv_started_xvfb_pid" 2>/dev/null || true
    wait "$parv_started_xvfb_pid" 2>/dev/null || true
    parv_started_xvfb_pid=""
  fi
}
