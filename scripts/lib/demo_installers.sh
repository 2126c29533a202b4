# Sourced by scripts/demo: the missing games of the demo bundle can be installed through the
# launcher's real download path. A loopback nginx serves signed stand-in installers under
# /anonftp/ (throttled, so the progress dialog can be watched), and the bundle's vendor file
# points "DownloadHost" at it. The installers are signed with a throw-away key made for the
# demo; demo_trust_installers makes the demo's Wine prefix trust it through the machine policy.
#   demo_serve_installers DEMO_DIR BUNDLE GAME...   sets it up; exports demo_download_host
#   demo_trust_installers DEMO_DIR                  pins the demo key (in the current WINEPREFIX)
#   demo_stop_installers                            stops the server

demo_serve_installers() {
  local demo="$1" bundle="$2" game
  shift 2
  bash tests/downloads/sign_installers.sh "$demo/signed" build/win/bin/parvinstaller.exe || return 1
  source tests/servers/servers.sh
  export PARV_PORT_BASE="${PARV_PORT_BASE:-18500}" PARV_DOWNLOAD_RATE=200k
  parv_start_servers "$demo/servers" || return 1
  mkdir -p "$PARV_WWW_ROOT/anonftp"
  for game in "$@"; do
    cp "$demo/signed/good-big.exe" "$PARV_WWW_ROOT/anonftp/Install-$game.exe"
  done
  demo_download_host="127.0.0.1:$PARV_HTTP_PORT"
  # The installer puts the stand-in game it finds beside itself in place as Parv<Game>.exe.
  cp build/win/bin/parvgame.exe "$bundle/"
  printf '\r\nDownloadHost=%s\r\n' "$demo_download_host" >>"$bundle/Images/vendor.gif"
}

demo_trust_installers() {
  wine reg add 'HKLM\SOFTWARE\Policies\Parvelle\Bundle' /v InstallerKeys /t REG_MULTI_SZ \
    /d "$(cat "$1/signed/certs/good.pin")" /f >/dev/null 2>&1
}

demo_stop_installers() { parv_stop_servers; }
