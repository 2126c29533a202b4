# Sourced by scripts/test and scripts/demo: the real peers on loopback that the tests talk to.
# parv_start_servers DIR   starts them with their state under DIR; exports where they listen
# parv_stop_servers        stops them
#
# Ports come from PARV_PORT_BASE (default 18000) so that two trees can test at once:
#   PARV_HTTP_PORT = base+80 (nginx)   PARV_WWW_ROOT = its document root (a Unix path)

parv_servers_dir=""

parv_start_servers() {
  parv_servers_dir="$1"
  local base="${PARV_PORT_BASE:-18000}"
  export PARV_HTTP_PORT=$((base + 80))
  export PARV_WWW_ROOT="$parv_servers_dir/www"
  mkdir -p "$PARV_WWW_ROOT" "$parv_servers_dir/nginx/conf.d" "$parv_servers_dir/nginx/tmp"
  parv_stop_servers_quietly
  sed -e "s|@DIR@|$parv_servers_dir/nginx|g" -e "s|@PORT@|$PARV_HTTP_PORT|g" \
      -e "s|@WWW@|$PARV_WWW_ROOT|g" -e "s|@SOURCE@|$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)|g" \
      "$(dirname "${BASH_SOURCE[0]}")/nginx.conf.in" >"$parv_servers_dir/nginx/nginx.conf"
  /usr/sbin/nginx -c "$parv_servers_dir/nginx/nginx.conf" -e "$parv_servers_dir/nginx/error.log" || return 1
}

parv_stop_servers_quietly() {
  local pidfile="$parv_servers_dir/nginx/nginx.pid"
  if [[ -f "$pidfile" ]]; then
    kill "$(cat "$pidfile")" 2>/dev/null || true
    for _ in $(seq 50); do [[ -f "$pidfile" ]] || break; sleep 0.1; done
  fi
}

parv_stop_servers() {
  [[ -n "$parv_servers_dir" ]] && parv_stop_servers_quietly
}
