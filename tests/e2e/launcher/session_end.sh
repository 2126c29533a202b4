# The end of the Windows session runs the closing sequence: a Tessel launcher's running
# games are asked to close and the tray icon goes, within the time Windows gives (about five
# seconds), also when the games are slow to answer; a session that goes on changes nothing.
# The session's messages are sent as Windows sends them, to each top-level window of the
# launcher's process.
source "$(dirname "$0")/launcher_lib.sh"

games=(500Tessel.exe CribbageTessel.exe GinTessel.exe)
titles=('Parvelle Five Hundred' 'Parvelle Cribbage' 'Parvelle Gin')
caption="$lb_caption FCG"

# start_bundle NAME [game flags...]: a Tessel FCG launcher and its three games, all running;
# sets dir and pid (the launcher's).
start_bundle() {
  local name="$1" k
  shift
  dir=$(lb_bundle "$name" ParvBundleFCG.exe)
  for k in "${!games[@]}"; do
    lb_game "$dir" "${games[k]}" "$@"
    e2e_start "$dir" "${games[k]}"
    e2e_check "${titles[k]} runs" e2e_window_appears "^${titles[k]}\$"
  done
  lb_start_launcher "$dir" ParvBundleFCG.exe
}

games_gone() {
  local title
  for title in "${titles[@]}"; do
    [[ -z "$(e2e_probe windows "$title")" ]] || { echo "     $title still runs"; return 1; }
  done
}

# ended_in_time OUTPUT: the probe's "ended after N ms" with N under five seconds.
ended_in_time() {
  local ms
  ms=$(sed -n 's/^ended after \([0-9]*\) ms$/\1/p' <<<"$1")
  echo "     the launcher ended ${ms:-never} ms after the session's end"
  [[ -n "$ms" ]] && ((ms < 5000))
}

lb_forget
echo "# a session that goes on (another program said no) leaves everything running"
start_bundle session-cancelled
e2e_check "the launcher keeps running" test "$(lb_probe endsession "$caption" cancelled)" = "still running"
e2e_check "its window still shows" e2e_window_appears "^$caption\$" 1
e2e_check "the games still run" test -n "$(e2e_probe windows 'Parvelle Gin')"
xdotool key Escape
e2e_check "Escape still ends it" e2e_wait_exit "$pid"
e2e_check "and closes its games" e2e_wait_no_window '^Parvelle ' 5

echo "# the session ends while the launcher waits in the tray: games closed, icon gone"
start_bundle session-end
sleep 0.5
xdotool key g
e2e_check "the pick of the running Gin hides the launcher" e2e_wait_no_window "^$lb_caption" 5
sleep 10.5
e2e_check "the tray icon is there" e2e_window_appears '^Wine System Tray$' 5
out=$(lb_probe endsession "$caption")
e2e_check "the launcher ends in time" ended_in_time "$out"
e2e_check "its process has gone" e2e_wait_exit "$pid" 5
e2e_check "the bundle's games were closed" games_gone
e2e_check "the tray icon is gone" e2e_wait_no_window '^Wine System Tray$' 5

echo "# games that take four seconds each to answer do not hold the launcher past its time"
start_bundle session-slow --slow-close-ms 4000
out=$(lb_probe endsession "$caption")
e2e_check "the launcher ends in time" ended_in_time "$out"
e2e_check "its process has gone" e2e_wait_exit "$pid" 5
e2e_check "the games, asked to close, close when they are ready" e2e_wait_no_window '^Parvelle ' 15
lb_forget

e2e_finish
