# Sourced by the DPI scenarios: a Wine prefix of their own per DPI, so that no other test ever
# sees another DPI. Wine reads LogPixels when its server starts, so each scenario starts the
# server of its prefix and stops it again at its end.
#   dpi_use_prefix DPI   switches WINEPREFIX to build/win/dpi-prefix-DPI (made once: a copy of
#                        the configured test prefix with LogPixels = DPI) and starts its server
#   dpi_stop_prefix      stops that server and switches back to the test prefix

dpi_main_prefix="${WINEPREFIX:-}"
dpi_prefix=""

# dpi_start_server: the prefix's persistent server and Wine's services, outside any pipe.
dpi_start_server() {
  wineserver -p </dev/null >/dev/null 2>&1
  wine wineboot </dev/null >/dev/null 2>&1
}

dpi_use_prefix() {
  local dpi="$1"
  [[ -n "$dpi_main_prefix" && -f "$dpi_main_prefix/.parv-configured" ]] ||
    { echo "no configured test prefix to copy" >&2; return 1; }
  dpi_prefix="$(cd "$PARV_BIN/.." && pwd)/dpi-prefix-$dpi"
  export WINEPREFIX="$dpi_prefix"
  if [[ ! -f "$dpi_prefix/.parv-dpi" ]]; then
    rm -rf "$dpi_prefix"
    mkdir -p "$dpi_prefix"
    cp -a "$dpi_main_prefix/dosdevices" "$dpi_main_prefix"/*.reg "$dpi_main_prefix/drive_c" "$dpi_prefix/" ||
      return 1
    dpi_start_server
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
    wineserver -k >/dev/null 2>&1
    wineserver -w
    touch "$dpi_prefix/.parv-dpi"
  fi
  dpi_start_server
}

dpi_stop_prefix() {
  [[ -n "$dpi_prefix" ]] || return 0
  WINEPREFIX="$dpi_prefix" wineserver -k >/dev/null 2>&1
  WINEPREFIX="$dpi_prefix" wineserver -w
  export WINEPREFIX="$dpi_main_prefix"
  dpi_prefix=""
}
