#!/usr/bin/env bash
# The installer offer over HTTPS: a vendor file that writes DownloadHost as an https address
# fetches the installer from nginx over TLS (the test root trusted by the prefix), also
# through the user's proxy (the prefix's Internet settings pointing at tinyproxy), and a
# server whose certificate has expired gets no request and starts nothing.
source "$(dirname "$0")/offer_lib.sh"
[[ -n "${PARV_TLS_PORT:-}" ]] || { echo "the TLS test servers are not running"; exit 1; }
wine "$PARV_TESTS_BIN/trust_test_root.exe" </dev/null || exit 1
tls_dir="$(dirname "$(dirname "$PARV_TLS_ROOT_CA")")"
tls_log="$tls_dir/nginx/access.log"
proxy_log="$tls_dir/proxy/open.log"
connections='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings\Connections'

# https_bundle NAME PORT: a fresh bundle whose maker host is https://localhost:PORT.
https_bundle() {
  offer_bundle "$1"
  printf 'DownloadHost=https://localhost:%s\r\n' "$2" >"$bundle/Images/vendor.gif"
}

# dword N: N as four little-endian bytes in hex.
dword() { printf '%02x%02x%02x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
hex() { printf '%s' "$1" | od -An -tx1 | tr -d ' \n'; }
# use_proxy HOST:PORT: the user's fixed proxy, nothing bypassed (the settings blob of the
# default connection: version, counter, flags 3 = direct + fixed proxy, proxy, bypass, script).
use_proxy() {
  local blob
  blob="$(dword 70)$(dword 1)$(dword 3)$(dword ${#1})$(hex "$1")$(dword 0)$(dword 0)$(printf '0%.0s' $(seq 64))"
  wine reg add "$connections" /v DefaultConnectionSettings /t REG_BINARY /d "$blob" /f >/dev/null 2>&1
}
no_proxy() { wine reg delete "$connections" /v DefaultConnectionSettings /f >/dev/null 2>&1; }
trap no_proxy EXIT
no_proxy

https_bundle Tls "$PARV_TLS_PORT"
e2e_check "the offer for a missing Chess (answer Yes)" offer Chess yes
e2e_check "the installer ran (its proof appears)" wait_for_file "$bundle/Installed-Chess.txt" 60
e2e_check "the download is byte for byte the served installer" cmp "$bundle/Install-Chess.exe" "$served/Install-Chess.exe"
e2e_check "it came from the TLS server" grep -q '"GET /anonftp/Install-Chess.exe HTTP/1.0" 200' "$tls_log"
e2e_check "the launcher ends after the offer" e2e_wait_exit "$launcher_pid" 20

use_proxy "127.0.0.1:$PARV_PROXY_PORT"
https_bundle Proxied "$PARV_TLS_PORT"
proxy_start=$(($(wc -l <"$proxy_log") + 1))
e2e_check "through the user's proxy: the offer (answer Yes)" offer Chess yes
e2e_check "through the user's proxy: the installer ran" wait_for_file "$bundle/Installed-Chess.txt" 60
e2e_check "the proxy carried a tunnel to the server" \
  bash -c "tail -n +$proxy_start '$proxy_log' | grep -q 'CONNECT localhost:$PARV_TLS_PORT'"
e2e_check "the launcher ends after the offer" e2e_wait_exit "$launcher_pid" 20
no_proxy

https_bundle Expired "$PARV_TLS_EXPIRED_PORT"
log_start=$(($(wc -l <"$tls_log") + 1))
e2e_check "a server with an expired certificate: the offer (answer Yes)" offer Chess yes
e2e_check "its failure is reported, with the reason" test "$(box ok)" == "Download of Chess failed$tail_text"$'\n\n'"The server's identity could not be verified, so nothing was downloaded (the server's certificate is not trusted for localhost: it has expired or is not yet valid)."
e2e_check "nothing was fetched or started" test ! -e "$bundle/Install-Chess.exe" -a ! -e "$bundle/Installed-Chess.txt"
e2e_check "the server got no request" bash -c "! tail -n +$log_start '$tls_log' | grep -q Install-Chess"
e2e_check "the launcher ends" e2e_wait_exit "$launcher_pid" 20
e2e_finish
