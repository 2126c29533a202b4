#!/usr/bin/env bash
# parvfetch with stderr on a console: the one-line progress meter (amount, share, speed,
# silence), redrawn in place and ended before the failure line; none with --silent.
# `script` gives the program a pseudo-terminal, and Wine a console on it; the console host
# draws each character with cursor escapes, which screen_lines turns back into text.
source "$(dirname "$0")/../lib.sh"
fetch="$PARV_BIN/parvfetch.exe"
fault="http://127.0.0.1:$PARV_FAULT_PORT"
http="http://127.0.0.1:$PARV_HTTP_PORT"
head -c $((20 << 20)) /dev/urandom >"$PARV_WWW_ROOT/pf-progress.bin"

# run_on_console NAME ARGS...: runs parvfetch on a pseudo-terminal in $e2e_tmp/NAME/;
# keeps the exit code in NAME.rc and the console's output in NAME.raw.
run_on_console() {
  local name="$1"; shift
  mkdir -p "$e2e_tmp/$name"
  local command="cd '$e2e_tmp/$name' && exec wine '$fetch'"
  local arg
  for arg in "$@"; do command+=" '$arg'"; done
  timeout 120 script -qec "$command" /dev/null </dev/null >"$e2e_tmp/$name.raw"
  echo $? >"$e2e_tmp/$name.rc"
}

# screen_lines NAME: what was drawn, one line per carriage return or line feed.
screen_lines() {
  perl -pe 's/\e\[\?25[lh]//g; s/\e\[K\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[(\d*)C/" " x ($1 || 1)/ge;
            s/\e\[[0-9;?]*[A-Za-z]//g' "$e2e_tmp/$1.raw" | tr '\r' '\n' | sed -e 's/ *$//' -e '/^$/d'
}

exit_code_is() { [[ "$(cat "$e2e_tmp/$1.rc")" == "$2" ]]; }
drew() { screen_lines "$1" | grep -Eq -- "$2"; }
drew_no() { ! screen_lines "$1" | grep -Eq -- "$2"; }
# last_line_is NAME REGEX: the last thing on screen (the failure line, or the final progress).
last_line_is() { screen_lines "$1" | tail -n1 | grep -Eq -- "$2"; }
# line_before_last_is NAME REGEX: the progress line was ended, not overwritten, by the failure.
line_before_last_is() { screen_lines "$1" | tail -n2 | head -n1 | grep -Eq -- "$2"; }

# 1000 bytes of a 26000-byte body, then silence until the idle limit.
run_on_console stall --no-resume --idle-ms 6000 "$fault/stall" stall.bin
e2e_check "a stall ends with exit code 28" exit_code_is stall 28
e2e_check "the amount and share are drawn" drew stall '^1000 B of 25\.4 KB \(4%\)'
e2e_check "the silence is counted in seconds" drew stall '^1000 B of 25\.4 KB \(4%\), no data for [3-5] s$'
# The last progress line counts the silence up to the time-out (6 s, shown in whole seconds
# elapsed), and the failure does not overwrite it.
e2e_check "the last progress stays on its own line" line_before_last_is stall '^1000 B of 25\.4 KB \(4%\), no data for ([5-9]|[1-9][0-9]) s$'
e2e_check "the failure line comes last" last_line_is stall '^parvfetch: \(28\) timed out'

run_on_console stall-silent --silent --no-resume --idle-ms 3000 "$fault/stall" stall.bin
e2e_check "--silent: exit code 28" exit_code_is stall-silent 28
e2e_check "--silent draws no progress" drew_no stall-silent ' of 25\.4 KB'
e2e_check "--silent still prints the failure" last_line_is stall-silent '^parvfetch: \(28\) timed out'

# Connected, the request sent, and no reply at all.
run_on_console no-reply --no-resume --idle-ms 5000 "$fault/head-stall" none.bin
e2e_check "no reply: exit code 28" exit_code_is no-reply 28
e2e_check "the wait for the reply is shown" drew no-reply "^Waiting for 127\.0\.0\.1:$PARV_FAULT_PORT, no answer for [3-5] s$"

run_on_console complete --no-resume "$http/pf-progress.bin" big.bin
e2e_check "a complete download exits 0" exit_code_is complete 0
e2e_check "it ends showing the whole amount" last_line_is complete '^20\.0 MB of 20\.0 MB \(100%\)'
e2e_check "it prints no failure" drew_no complete '^parvfetch:'
e2e_check "the file is whole" cmp -s "$e2e_tmp/complete/big.bin" "$PARV_WWW_ROOT/pf-progress.bin"
# A HEAD request has nothing to measure: on a console too, its value is all there is.
run_on_console head --head Content-Length "$http/pf-progress.bin"
e2e_check "--head exits 0" exit_code_is head 0
e2e_check "--head prints the value" last_line_is head '^20971520$'
e2e_check "--head draws no progress" drew_no head 'Connecting|Waiting'
rm -f "$PARV_WWW_ROOT/pf-progress.bin"

e2e_finish
