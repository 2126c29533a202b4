# Sourced by scripts/bench.d/*.sh: measures parvfetch.exe under Wine against native curl on
# the same address in the same run (wall time and CPU seconds, wineserver's CPU on the
# program's behalf counted too) and prints the ratios. Needs $WINEPREFIX and build/win.
#   parv_bench_fetch LABEL URL FILE [curl options...]   FILE: the served copy, for the comparison

parv_bench_bin="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/build/win/bin"

parv_winpath() { printf 'Z:%s' "${1//\//\\}"; }
# utime+stime of a process in clock ticks (0 when it is gone).
parv_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# The wineserver of this prefix: it works in a folder named after the prefix's device and inode.
parv_wineserver_pid() {
  local pid tag
  tag=$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))
  for pid in $(pgrep wineserver); do
    [[ "$(readlink "/proc/$pid/cwd")" == */"$tag" ]] && { echo "$pid"; return; }
  done
  echo 0
}
parv_ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

parv_bench_fetch() {
  local label="$1" url="$2" served="$3"
  shift 3
  local work hz
  work=$(mktemp -d "${TMPDIR:-/tmp}/parv-bench.XXXXXX")
  hz=$(getconf CLK_TCK)
  # Warm the page cache so that both clients read the same way.
  cat "$served" >/dev/null
  /usr/bin/time -f "%e %U %S" -o "$work/curl.time" curl -s "$@" -o "$work/curl.bin" "$url"
  local curl_wall curl_user curl_sys
  read -r curl_wall curl_user curl_sys <"$work/curl.time"
  rm -f "$work/curl.bin"

  local ws ws_before ws_after
  ws=$(parv_wineserver_pid)
  ws_before=$(parv_ticks "$ws")
  /usr/bin/time -f "%e %U %S" -o "$work/parv.time" wine "$parv_bench_bin/parvfetch.exe" -s --no-resume "$url" \
    "$(parv_winpath "$work/parv.bin")" >"$work/parv.out" 2>&1
  ws_after=$(parv_ticks "$ws")
  local parv_wall parv_user parv_sys same
  read -r parv_wall parv_user parv_sys <"$work/parv.time"
  cmp -s "$work/parv.bin" "$served" && same=identical || same="DIFFERENT: $(cat "$work/parv.out")"
  local curl_cpu parv_cpu
  curl_cpu=$(awk -v u="$curl_user" -v s="$curl_sys" 'BEGIN { print u + s }')
  parv_cpu=$(awk -v u="$parv_user" -v s="$parv_sys" -v w=$((ws_after - ws_before)) -v hz="$hz" \
    'BEGIN { print u + s + w / hz }')
  echo "$label ($same): curl ${curl_wall}s wall ${curl_cpu}s CPU;" \
       "parvfetch ${parv_wall}s wall ${parv_cpu}s CPU (wineserver $(((ws_after - ws_before) * 100 / hz))cs)"
  echo "wall time ratio parvfetch/curl: $(parv_ratio "$parv_wall" "$curl_wall")   (target <= 1.5)"
  echo "CPU ratio parvfetch/curl:       $(parv_ratio "$parv_cpu" "$curl_cpu")"
  rm -rf "$work"
}
