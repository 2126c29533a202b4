#!/usr/bin/env bash
# Transfer client benchmark (run by scripts/bench, which starts the display, the Wine
# prefix and the loopback servers). Prints ratios measured in this run; asserts nothing.
#   1. 1 GiB from nginx: parvfetch.exe under Wine against native curl -o, wall time and
#      CPU seconds (wineserver's CPU on the program's behalf counted too).
#   2. A server that stalls 10 s mid-body: parvfetch's CPU during the stall / wall time.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$root/build/win/bin"
work=$(mktemp -d "${TMPDIR:-/tmp}/parv-bench.XXXXXX")
trap 'rm -rf "$work"; rm -f "$PARV_WWW_ROOT/bench-1g.bin"' EXIT
hz=$(getconf CLK_TCK)

winpath() { printf 'Z:%s' "${1//\//\\}"; }
# utime+stime of a process in clock ticks (0 when it is gone).
ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# The wineserver of this prefix: it works in a folder named after the prefix's device and inode.
wineserver_pid() {
  local pid tag
  tag=$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))
  for pid in $(pgrep wineserver); do
    [[ "$(readlink "/proc/$pid/cwd")" == */"$tag" ]] && { echo "$pid"; return; }
  done
  echo 0
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }

head -c $((1 << 30)) /dev/urandom >"$PARV_WWW_ROOT/bench-1g.bin"
url="http://127.0.0.1:$PARV_HTTP_PORT/bench-1g.bin"

# Warm the page cache so that both clients read the same way.
cat "$PARV_WWW_ROOT/bench-1g.bin" >/dev/null
/usr/bin/time -f "%e %U %S" -o "$work/curl.time" curl -s -o "$work/curl.bin" "$url"
read -r curl_wall curl_user curl_sys <"$work/curl.time"
rm -f "$work/curl.bin"

ws=$(wineserver_pid)
ws_before=$(ticks "$ws")
/usr/bin/time -f "%e %U %S" -o "$work/parv.time" wine "$bin/parvfetch.exe" --no-resume "$url" \
  "$(winpath "$work/parv.bin")" >"$work/parv.out" 2>&1
ws_after=$(ticks "$ws")
read -r parv_wall parv_user parv_sys <"$work/parv.time"
cmp -s "$work/parv.bin" "$PARV_WWW_ROOT/bench-1g.bin" && same=identical || same=DIFFERENT
rm -f "$work/parv.bin"

curl_cpu=$(awk -v u="$curl_user" -v s="$curl_sys" 'BEGIN { print u + s }')
parv_cpu=$(awk -v u="$parv_user" -v s="$parv_sys" -v w=$((ws_after - ws_before)) -v hz="$hz" \
  'BEGIN { print u + s + w / hz }')
echo "1 GiB over loopback ($same): curl ${curl_wall}s wall ${curl_cpu}s CPU;" \
     "parvfetch ${parv_wall}s wall ${parv_cpu}s CPU (wineserver $(((ws_after - ws_before) * 100 / hz))cs)"
echo "wall time ratio parvfetch/curl: $(ratio "$parv_wall" "$curl_wall")   (target <= 1.5)"
echo "CPU ratio parvfetch/curl:       $(ratio "$parv_cpu" "$curl_cpu")"

# A stall of 10 s after the first 1000 body bytes: sample the CPU over 6 s inside it.
wine "$bin/parvfetch.exe" --no-resume "http://127.0.0.1:$PARV_FAULT_PORT/stall10" \
  "$(winpath "$work/stall.bin")" >"$work/stall.out" 2>&1 &
runner=$!
sleep 2.5
pid=$(pgrep -f 'parvfetch.exe' | while read -r p; do
  grep -qs "stall10" "/proc/$p/cmdline" && echo "$p"; done | head -n1)
ws=$(wineserver_pid)
p0=$(ticks "${pid:-0}"); w0=$(ticks "$ws"); t0=$(date +%s.%N)
sleep 6
p1=$(ticks "${pid:-0}"); w1=$(ticks "$ws"); t1=$(date +%s.%N)
wait "$runner"
share=$(awk -v p=$((p1 - p0 + w1 - w0)) -v hz="$hz" -v a="$t0" -v b="$t1" \
  'BEGIN { printf "%.2f", 100 * (p / hz) / (b - a) }')
echo "CPU during a 10 s stall: ${share}% of one core (target < 2%); result: $(cat "$work/stall.out")"
