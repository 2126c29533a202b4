# Sourced by tests/servers/servers.sh: the https peers and the proxies on loopback.
# parv_start_tls_servers DIR BASE   starts them with their state under DIR/tls
# parv_stop_tls_servers             stops them
#
# Ports from the port base (each tree its own), exported with the other facts:
#   PARV_TLS_PORT              = base+443  nginx, https, certificate for localhost from the test root
#   PARV_TLS12_PORT            = base+447  the same, TLS 1.2 only
#   PARV_TLS_OTHER_NAME_PORT   = base+444  certificate for other.parvelle.example
#   PARV_TLS_EXPIRED_PORT      = base+445  certificate for localhost that expired in 2020
#   PARV_TLS_SELF_SIGNED_PORT  = base+446  self-signed certificate for localhost
#   PARV_TLS_FRONT_PORT        = base+448  TLS (localhost certificate) in front of the plain port
#   PARV_TLS_BACK_PORT         = base+449  where a test listens to play the server itself
#   PARV_TLS_ROOT_CA           = the test root (DER), which the tests add to the prefix's Root store
#   PARV_PROXY_PORT            = base+180  tinyproxy: forwards http, tunnels CONNECT to any port
#   PARV_PROXY_REFUSING_PORT   = base+181  tinyproxy that refuses every request (403)
#   PARV_PROXY_AUTH_PORT       = base+182  tinyproxy that wants a login (407)

parv_tls_source="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
parv_tls_dir=""

parv_start_tls_servers() {
  parv_tls_dir="$1/tls"
  local base="$2"
  export PARV_TLS_PORT=$((base + 443)) PARV_TLS12_PORT=$((base + 447))
  export PARV_TLS_OTHER_NAME_PORT=$((base + 444)) PARV_TLS_EXPIRED_PORT=$((base + 445))
  export PARV_TLS_SELF_SIGNED_PORT=$((base + 446))
  export PARV_TLS_FRONT_PORT=$((base + 448)) PARV_TLS_BACK_PORT=$((base + 449))
  export PARV_PROXY_PORT=$((base + 180)) PARV_PROXY_REFUSING_PORT=$((base + 181))
  export PARV_PROXY_AUTH_PORT=$((base + 182))
  local certs="$parv_tls_dir/certs"
  export PARV_TLS_ROOT_CA="$certs/ca.der"
  mkdir -p "$parv_tls_dir/nginx/tmp" "$parv_tls_dir/proxy"
  parv_stop_tls_servers
  bash "$parv_tls_source/make_certs.sh" "$certs" >"$parv_tls_dir/make_certs.log" 2>&1 || return 1

  sed -e "s|@DIR@|$parv_tls_dir/nginx|g" -e "s|@WWW@|$PARV_WWW_ROOT|g" -e "s|@CERTS@|$certs|g" \
      -e "s|@TLS_PORT@|$PARV_TLS_PORT|g" -e "s|@TLS12_PORT@|$PARV_TLS12_PORT|g" \
      -e "s|@OTHER_NAME_PORT@|$PARV_TLS_OTHER_NAME_PORT|g" -e "s|@EXPIRED_PORT@|$PARV_TLS_EXPIRED_PORT|g" \
      -e "s|@SELF_SIGNED_PORT@|$PARV_TLS_SELF_SIGNED_PORT|g" \
      -e "s|@TLS_FRONT_PORT@|$PARV_TLS_FRONT_PORT|g" -e "s|@TLS_BACK_PORT@|$PARV_TLS_BACK_PORT|g" \
      "$parv_tls_source/nginx-tls.conf.in" >"$parv_tls_dir/nginx/nginx.conf"
  /usr/sbin/nginx -c "$parv_tls_dir/nginx/nginx.conf" -e "$parv_tls_dir/nginx/error.log" || return 1

  local proxy="$parv_tls_dir/proxy"
  : >"$proxy/deny-all"
  parv_start_tinyproxy open "$PARV_PROXY_PORT" || return 1
  # Every host is filtered out, and CONNECT is allowed only to a port nobody uses.
  parv_start_tinyproxy refusing "$PARV_PROXY_REFUSING_PORT" \
    "Filter \"$proxy/deny-all\"" "FilterDefaultDeny Yes" "ConnectPort 1" || return 1
  parv_start_tinyproxy auth "$PARV_PROXY_AUTH_PORT" "BasicAuth parvuser parv-proxy-test" || return 1

  local tries=0 port
  for port in "$PARV_TLS_PORT" "$PARV_PROXY_PORT" "$PARV_PROXY_REFUSING_PORT" "$PARV_PROXY_AUTH_PORT"; do
    until (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do
      ((++tries > 100)) && { echo "TLS test servers did not start ($port)" >&2; return 1; }
      sleep 0.1
    done
  done
}

# parv_start_tinyproxy NAME PORT [extra config lines...]
parv_start_tinyproxy() {
  local name="$1" port="$2"
  shift 2
  local proxy="$parv_tls_dir/proxy"
  {
    sed -e "s|@PORT@|$port|g" -e "s|@DIR@|$proxy|g" -e "s|@NAME@|$name|g" "$parv_tls_source/tinyproxy.conf.in"
    local line
    for line in "$@"; do echo "$line"; done
  } >"$proxy/$name.conf"
  /usr/bin/tinyproxy -d -c "$proxy/$name.conf" </dev/null >>"$proxy/$name.out" 2>&1 &
  echo $! >"$proxy/$name.pid"
}

parv_stop_tls_servers() {
  [[ -n "$parv_tls_dir" ]] || return 0
  local pidfile="$parv_tls_dir/nginx/nginx.pid"
  if [[ -f "$pidfile" ]]; then
    kill "$(cat "$pidfile")" 2>/dev/null || true
    for _ in $(seq 50); do [[ -f "$pidfile" ]] || break; sleep 0.1; done
  fi
  local f pid
  for f in "$parv_tls_dir"/proxy/*.pid; do
    [[ -f "$f" ]] || continue
    pid="$(cat "$f")"
    # Only when the pid still belongs to this tree's proxy (pids get reused).
    grep -qs "$parv_tls_dir" "/proc/$pid/cmdline" && kill "$pid" 2>/dev/null
    rm -f "$f"
  done
  return 0
}
