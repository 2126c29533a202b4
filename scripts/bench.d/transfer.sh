#!/usr/bin/env bash
# Transfer client benchmark (run by scripts/bench, which starts the display, the Wine
# prefix and the loopback servers). Prints ratios measured in this run; asserts nothing.
#   1. 1 GiB from nginx: parvfetch.exe under Wine against native curl -o, wall time and
#      CPU seconds (wineserver's CPU on the program's behalf counted too).
#   2. A server that stalls 10 s mid-body: parvfetch's CPU during the stall / wall time.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$root/build/win/bin"
source "$root/scripts/lib/bench_fetch.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/parv-bench.XXXXXX")
trap 'rm -rf "$work"; rm -f "$PARV_WWW_ROOT/bench-1g.bin"' EXIT
hz=$(getconf CLK_TCK)

head -c $((1 << 30)) /dev/urandom >"$PARV_WWW_ROOT/bench-1g.bin"
parv_bench_fetch "1 GiB over loopback" "http://127.0.0.1:$PARV_HTTP_PORT/bench-1g.bin" "$PARV_WWW_ROOT/bench-1g.bin"

# A stall of 10 s after the first 1000 body bytes: sample the CPU over 6 s inside it.
wine "$bin/parvfetch.exe" --no-resume "http://127.0.0.1:$PARV_FAULT_PORT/stall10" \
  "$(parv_winpath "$work/stall.bin")" >"$work/stall.out" 2>&1 &
runner=$!
sleep 2.5
pid=$(pgrep -f 'parvfetch.exe' | while read -r p; do
  grep -qs "stall10" "/proc/$p/cmdline" && echo "$p"; done | head -n1)
ws=$(parv_wineserver_pid)
p0=$(parv_ticks "${pid:-0}"); w0=$(parv_ticks "$ws"); t0=$(date +%s.%N)
sleep 6
p1=$(parv_ticks "${pid:-0}"); w1=$(parv_ticks "$ws"); t1=$(date +%s.%N)
wait "$runner"
code=$?
share=$(awk -v p=$((p1 - p0 + w1 - w0)) -v hz="$hz" -v a="$t0" -v b="$t1" \
  'BEGIN { printf "%.2f", 100 * (p / hz) / (b - a) }')
echo "CPU during a 10 s stall: ${share}% of one core (target < 2%); parvfetch exit code $code $(tr -d '\r' <"$work/stall.out")"
