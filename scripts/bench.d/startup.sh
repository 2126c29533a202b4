# Start-up time: from the process start to the first painted window, ParvBundle.exe with
# nine games against paintref.exe (the smallest program that opens and paints one window),
# both started the same way under Wine in this run. Prints the medians and their ratio
# (launcher / reference; the target is 1.3 or less). Run by scripts/bench; PARV_BENCH_RUNS
# sets the number of interleaved runs (default 15).
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$root/build/win/bin"
dir="$root/build/bench/startup"
runs="${PARV_BENCH_RUNS:-15}"

rm -rf "$dir"
mkdir -p "$dir"
cp "$bin/ParvBundle.exe" "$bin/paintref.exe" "$dir/"
cp -r "$bin/Images" "$dir/"
for game in ParvHearts ParvSpades ParvEuchre ParvCribbage ParvGin ParvRummy ParvChess ParvCheckers ParvMahjongg; do
  cp "$bin/parvgame.exe" "$dir/$game.exe"
done

winpath() { printf 'Z:%s' "${1//\//\\}"; }
# time_start PROGRAM TITLE: milliseconds to the first painted window, or nothing.
time_start() { wine "$bin/startbench.exe" "$(winpath "$dir/$1")" "$2" 2>/dev/null | tr -d '\r'; }
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }

# Wine's desktop process would otherwise end between runs and start again inside some of
# them: a hidden window held for the whole benchmark keeps it up.
wine "$bin/startbench.exe" --hold 600 >/dev/null 2>&1 &
holder=$!
trap 'kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null' EXIT
sleep 1

# One start of each first, unmeasured: it brings the programs and libraries into memory.
time_start paintref.exe "Parvelle Reference" >/dev/null
time_start ParvBundle.exe "Parvelle Bundle Launcher" >/dev/null
reference=() launcher=()
for ((i = 0; i < runs; i++)); do
  reference+=("$(time_start paintref.exe "Parvelle Reference")")
  launcher+=("$(time_start ParvBundle.exe "Parvelle Bundle Launcher")")
done
ref_median=$(printf '%s\n' "${reference[@]}" | grep . | median)
launcher_median=$(printf '%s\n' "${launcher[@]}" | grep . | median)
if [[ -z "$ref_median" || -z "$launcher_median" ]]; then
  echo "startup: a program did not show a painted window (reference: ${reference[*]}; launcher: ${launcher[*]})"
  exit 1
fi
echo "reference (paintref.exe):       ${reference[*]} ms, median $ref_median ms"
echo "launcher (ParvBundle.exe, 9 games): ${launcher[*]} ms, median $launcher_median ms"
awk -v l="$launcher_median" -v r="$ref_median" 'BEGIN { printf "startup ratio launcher/reference: %.2f (target <= 1.3)\n", l / r }'
# The fastest runs show the floor on a busy machine, where the medians move with the load.
ref_fastest=$(printf '%s\n' "${reference[@]}" | grep . | sort -n | head -n1)
launcher_fastest=$(printf '%s\n' "${launcher[@]}" | grep . | sort -n | head -n1)
awk -v l="$launcher_fastest" -v r="$ref_fastest" 'BEGIN { printf "fastest runs launcher/reference: %.2f\n", l / r }'
