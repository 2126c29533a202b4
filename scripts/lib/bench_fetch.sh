# Sourced by scripts/bench.d/*.sh: measures parvfetch.exe under Wine against native curl on
# the same address in the same run (wall time and CPU seconds, wineserver's CPU on the
# program's behalf counted too) and prints the ratios. Needs $WINEPREFIX and build/win.
#   parv_bench_fetch LABEL URL FILE [curl options...]   FILE: the served copy, for the comparison
# Wall and CPU are medians of a few fetches by each client, interleaved, as single fetches vary.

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

# One timed fetch: "wall cpu" in seconds (CPU of the program, and of this prefix's wineserver
# on its behalf when $3 names it), and whether the copy equals the served file.
parv_bench_once() {
  local work="$1" who="$2" ws="$3" url="$4" served="$5"
  shift 5
  local ws_before ws_after wall user sys
  ws_before=$(parv_ticks "$ws")
  if [[ "$who" == curl ]]; then
    /usr/bin/time -f "%e %U %S" -o "$work/time" curl -s "$@" -o "$work/copy.bin" "$url"
  else
    /usr/bin/time -f "%e %U %S" -o "$work/time" wine "$parv_bench_bin/parvfetch.exe" -s --no-resume "$url" \
      "$(parv_winpath "$work/copy.bin")" >"$work/parv.out" 2>&1
  fi
  ws_after=$(parv_ticks "$ws")
  cmp -s "$work/copy.bin" "$served" || echo "DIFFERENT ($who): $(cat "$work/parv.out" 2>/dev/null)" >&2
  rm -f "$work/copy.bin"
  read -r wall user sys <"$work/time"
  awk -v w="$wall" -v u="$user" -v s="$sys" -v t=$((ws_after - ws_before)) -v hz="$(getconf CLK_TCK)" \
    'BEGIN { print w, u + s + t / hz, t / hz }'
}

parv_median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# PARV_BENCH_FETCHES (3 unless set) fetches by each client, interleaved; medians are compared.
parv_bench_fetch() {
  local label="$1" url="$2" served="$3"
  shift 3
  local work runs ws i
  work=$(mktemp -d "${TMPDIR:-/tmp}/parv-bench.XXXXXX")
  runs="${PARV_BENCH_FETCHES:-3}"
  ws=$(parv_wineserver_pid)
  # Warm the page cache so that both clients read the same way.
  cat "$served" >/dev/null
  for ((i = 0; i < runs; i++)); do
    parv_bench_once "$work" curl 0 "$url" "$served" "$@" >>"$work/curl.runs"
    parv_bench_once "$work" parvfetch "$ws" "$url" "$served" >>"$work/parv.runs"
  done 2>"$work/differences"
  local curl_wall curl_cpu parv_wall parv_cpu parv_ws same=identical
  curl_wall=$(awk '{ print $1 }' "$work/curl.runs" | parv_median)
  curl_cpu=$(awk '{ print $2 }' "$work/curl.runs" | parv_median)
  parv_wall=$(awk '{ print $1 }' "$work/parv.runs" | parv_median)
  parv_cpu=$(awk '{ print $2 }' "$work/parv.runs" | parv_median)
  parv_ws=$(awk '{ print $3 }' "$work/parv.runs" | parv_median)
  [[ -s "$work/differences" ]] && same="$(head -n1 "$work/differences")"
  echo "$label ($same), medians of $runs interleaved fetches: curl ${curl_wall}s wall ${curl_cpu}s CPU;" \
       "parvfetch ${parv_wall}s wall ${parv_cpu}s CPU (wineserver ${parv_ws}s of it)"
  echo "  parvfetch wall times: $(awk '{ printf "%s ", $1 }' "$work/parv.runs")s; curl: $(awk '{ printf "%s ", $1 }' "$work/curl.runs")s"
  echo "wall time ratio parvfetch/curl: $(parv_ratio "$parv_wall" "$curl_wall")   (target <= 1.5)"
  echo "CPU ratio parvfetch/curl:       $(parv_ratio "$parv_cpu" "$curl_cpu")"
  rm -rf "$work"
}
