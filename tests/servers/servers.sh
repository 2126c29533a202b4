# Sourced by scripts/test and scripts/demo: the real peers on loopback that the tests talk to.
# parv_start_servers DIR   starts them with their state under DIR; exports where they listen
# parv_stop_servers        stops them
#
# Ports come from PARV_PORT_BASE (default 18000) so that two trees can test at once:
#   PARV_HTTP_PORT  = base+80 (nginx)   PARV_WWW_ROOT = its document root (a Unix path)
#                     PARV_NGINX_LOG = its access log; /anonftp/ and /nolength/ (the same files
#                     without a length) send PARV_DOWNLOAD_RATE (100k unless set) a second
#   PARV_FTP_PORT   = base+21 (vsftpd, passive ports base+100..base+150)
#                     PARV_FTP_ROOT = its root (anonymous and the test user see the same files)
#                     PARV_FTP_USER / PARV_FTP_PASSWORD = a local login made for the tests
#   PARV_FAULT_PORT = base+90 (fault_server.py, HTTP)  PARV_FAULT_FTP_PORT = base+91 (its FTP)
#                     PARV_FAULT_DIR = its state; requests/<scenario> holds the last request
#                     PARV_FAULT_CASES = its case files (tests/servers/cases, one per scenario)

parv_servers_dir=""
parv_server_pids=()
parv_servers_source="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$parv_servers_source/tls/tls_servers.sh"  # https peers and proxies (PARV_TLS_*, PARV_PROXY_*)

# A dedicated local user for the FTP login tests; idempotent. vsftpd enters the home
# folder at login, so it points at the FTP root of the tree that runs the tests; one user
# per port base, so that two trees testing at once do not move each other's home.
parv_ensure_ftp_user() {
  export PARV_FTP_USER="parvftp$PARV_FTP_PORT" PARV_FTP_PASSWORD=parv-ftp-test
  if ! id "$PARV_FTP_USER" >/dev/null 2>&1; then
    useradd --no-create-home --home-dir "$PARV_FTP_ROOT" --shell /bin/sh "$PARV_FTP_USER" || return 1
  fi
  usermod --home "$PARV_FTP_ROOT" "$PARV_FTP_USER" 2>/dev/null
  echo "$PARV_FTP_USER:$PARV_FTP_PASSWORD" | chpasswd
}

parv_start_servers() {
  parv_servers_dir="$1"
  local base="${PARV_PORT_BASE:-18000}"
  export PARV_HTTP_PORT=$((base + 80))
  export PARV_WWW_ROOT="$parv_servers_dir/www" PARV_NGINX_LOG="$parv_servers_dir/nginx/access.log"
  export PARV_FTP_PORT=$((base + 21))
  export PARV_FTP_ROOT="$parv_servers_dir/ftp-root"
  export PARV_FAULT_PORT=$((base + 90)) PARV_FAULT_FTP_PORT=$((base + 91))
  export PARV_FAULT_DIR="$parv_servers_dir/fault" PARV_FAULT_CASES="$parv_servers_source/cases"
  mkdir -p "$PARV_WWW_ROOT" "$parv_servers_dir/nginx/tmp"
  parv_stop_servers_quietly
  sed -e "s|@DIR@|$parv_servers_dir/nginx|g" -e "s|@PORT@|$PARV_HTTP_PORT|g" \
      -e "s|@WWW@|$PARV_WWW_ROOT|g" -e "s|@SOURCE@|$parv_servers_source|g" \
      -e "s|@RATE@|${PARV_DOWNLOAD_RATE:-100k}|g" \
      "$parv_servers_source/nginx.conf.in" >"$parv_servers_dir/nginx/nginx.conf"
  /usr/sbin/nginx -c "$parv_servers_dir/nginx/nginx.conf" -e "$parv_servers_dir/nginx/error.log" || return 1
  parv_start_tls_servers "$parv_servers_dir" "$base" || return 1

  # vsftpd: its root must not be writable by the anonymous user; files world-readable.
  local ftpdir="$parv_servers_dir/vsftpd"
  mkdir -p "$ftpdir/empty" "$PARV_FTP_ROOT"
  chmod 755 "$PARV_FTP_ROOT" "$ftpdir/empty"
  parv_ensure_ftp_user || return 1
  printf '%s\n%s\n%s\n' ftp anonymous "$PARV_FTP_USER" >"$ftpdir/user_list"
  sed -e "s|@DIR@|$ftpdir|g" -e "s|@PORT@|$PARV_FTP_PORT|g" -e "s|@ROOT@|$PARV_FTP_ROOT|g" \
      -e "s|@PASV_MIN@|$((base + 100))|g" -e "s|@PASV_MAX@|$((base + 150))|g" \
      "$parv_servers_source/vsftpd.conf.in" >"$ftpdir/vsftpd.conf"
  /usr/sbin/vsftpd "$ftpdir/vsftpd.conf" </dev/null >>"$ftpdir/vsftpd.out" 2>&1 &
  parv_server_pids+=($!)
  echo $! >"$ftpdir/vsftpd.pid"

  mkdir -p "$PARV_FAULT_DIR"
  rm -f "$PARV_FAULT_DIR/ready"
  /usr/bin/python3 "$parv_servers_source/fault_server.py" "$PARV_FAULT_PORT" "$PARV_FAULT_FTP_PORT" \
      "$PARV_FAULT_DIR" </dev/null >>"$PARV_FAULT_DIR/server.log" 2>&1 &
  parv_server_pids+=($!)
  echo $! >"$PARV_FAULT_DIR/server.pid"

  local tries=0
  until [[ -f "$PARV_FAULT_DIR/ready" ]] && (exec 3<>"/dev/tcp/127.0.0.1/$PARV_FTP_PORT") 2>/dev/null; do
    ((++tries > 100)) && { echo "test servers did not start" >&2; return 1; }
    sleep 0.1
  done
}

parv_stop_servers_quietly() {
  parv_stop_tls_servers
  local pidfile="$parv_servers_dir/nginx/nginx.pid"
  if [[ -f "$pidfile" ]]; then
    kill "$(cat "$pidfile")" 2>/dev/null || true
    for _ in $(seq 50); do [[ -f "$pidfile" ]] || break; sleep 0.1; done
  fi
  # Servers of an earlier run of this tree that was killed before its cleanup.
  local f
  for f in "$parv_servers_dir/vsftpd/vsftpd.pid" "$parv_servers_dir/fault/server.pid"; do
    # Only when the pid still belongs to this tree's server (pids get reused).
    [[ -f "$f" ]] && grep -qs "$parv_servers_dir" "/proc/$(cat "$f")/cmdline" && kill "$(cat "$f")" 2>/dev/null
    rm -f "$f"
  done
  local pid
  for pid in "${parv_server_pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  parv_server_pids=()
  return 0
}

parv_stop_servers() {
  [[ -n "$parv_servers_dir" ]] && parv_stop_servers_quietly
}
