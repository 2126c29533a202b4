# Sourced by every e2e scenario: run Windows programs on the test display, find their
# windows, drive them with real input and look at them. The display, WINEPREFIX and the
# servers come from scripts/test; PARV_BIN and PARV_SOURCE from CTest.
set -uo pipefail

e2e_failures=0
e2e_tmp=$(mktemp -d "${TMPDIR:-/tmp}/parv-e2e.XXXXXX")
e2e_pids=()

# e2e_check "what" command...: runs the command; reports and counts a failure.
e2e_check() {
  local what="$1"; shift
  if "$@"; then echo "ok   - $what"; else echo "FAIL - $what"; ((++e2e_failures)); fi
}

# e2e_finish: ends the scenario with its verdict (after stopping what it started).
e2e_finish() {
  local pid
  for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null; done
  if ((e2e_failures)); then echo "$e2e_failures check(s) failed"; exit 1; fi
  echo "all checks passed"; rm -rf "$e2e_tmp"; exit 0
}

# e2e_winpath /unix/path: the same path as Wine programs see it.
e2e_winpath() { printf 'Z:%s' "${1//\//\\}"; }

# e2e_start DIR EXE [args...]: starts DIR/EXE under Wine with DIR as its folder; sets e2e_last_pid.
e2e_start() {
  local dir="$1" exe="$2"; shift 2
  (cd "$dir" && exec wine "./$exe" "$@" </dev/null >>"$e2e_tmp/wine.log" 2>&1) &
  e2e_last_pid=$!
  e2e_pids+=("$e2e_last_pid")
}

# e2e_wait_window 'regex' [seconds]: prints the X id of the first visible window whose
# title matches; fails after the time limit (default 20 s).
e2e_wait_window() {
  local pattern="$1" limit="${2:-20}" id end=$((SECONDS + ${2:-20}))
  while ((SECONDS < end)); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# e2e_window_appears 'regex' [seconds]: e2e_wait_window for checks (prints nothing).
e2e_window_appears() { e2e_wait_window "$@" >/dev/null; }

# e2e_wait_no_window 'regex' [seconds]: succeeds once no visible window matches.
e2e_wait_no_window() {
  local pattern="$1" end=$((SECONDS + ${2:-20}))
  while ((SECONDS < end)); do
    xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}

# e2e_wait_exit PID [seconds]: succeeds once the process has ended.
e2e_wait_exit() {
  local pid="$1" end=$((SECONDS + ${2:-20}))
  while ((SECONDS < end)); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
    sleep 0.2
  done
  return 1
}

# e2e_geometry ID: sets e2e_x e2e_y e2e_w e2e_h of a window (root coordinates).
e2e_geometry() {
  eval "$(xdotool getwindowgeometry --shell "$1" | sed -n 's/^X=/e2e_x=/p;s/^Y=/e2e_y=/p;s/^WIDTH=/e2e_w=/p;s/^HEIGHT=/e2e_h=/p')"
}

# e2e_click X Y [button]: a real click at root coordinates.
e2e_click() { xdotool mousemove "$1" "$2" sleep 0.1 click "${3:-1}"; }

# e2e_screenshot FILE: the whole display as a PNG.
e2e_screenshot() { /usr/bin/import -window root "$1"; }

# e2e_pixel FILE X Y: the colour at (X, Y) of a screenshot as "R,G,B".
e2e_pixel() {
  /usr/bin/convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

# e2e_reg_query 'KEY' VALUE: prints the data of a registry value of the test prefix.
e2e_reg_query() {
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v v="$2" '$1 == v { $1 = ""; $2 = ""; sub(/^  */, ""); print }'
}

# e2e_probe ARGS...: the Windows-side helper (tests-bin/e2e_probe.exe): message boxes,
# hidden windows, WM_CLOSE. See its source for the commands.
e2e_probe() { wine "$PARV_TESTS_BIN/e2e_probe.exe" "$@" 2>/dev/null | tr -d '\r'; }

# e2e_msgbox TITLE ANSWER [seconds]: prints the text of the next message box titled TITLE
# and answers it (yes, no, ok, none); fails when none appears in time.
e2e_msgbox() { e2e_probe msgbox "$@"; }

# e2e_pixels FILE X1 Y1 [X2 Y2 ...]: the colours at several points of a screenshot, one
# "R,G,B" per line (one ImageMagick run for all of them).
e2e_pixels() {
  local file="$1" format=""; shift
  while (($# >= 2)); do
    format+="%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]\n"
    shift 2
  done
  /usr/bin/convert "$file" -format "$format" info:
}

# e2e_close_leftovers: asks every window of our programs that an earlier scenario left
# open (a game it started, a launcher of a scenario that failed half-way; titles begin
# "Parvelle ") to close, so that this scenario's window counts start from nothing.
e2e_close_leftovers() {
  local round state title any
  for round in 1 2 3; do
    any=0
    while read -r state title; do
      [[ -n "$title" ]] || continue
      e2e_probe close "$title" >/dev/null
      any=1
    done < <(e2e_probe windows 'Parvelle ')
    ((any)) || return 0
    sleep 0.5
  done
}
e2e_close_leftovers
