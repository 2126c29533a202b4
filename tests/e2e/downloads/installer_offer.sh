#!/usr/bin/env bash
# A standard launcher whose Hearts is missing offers its installer; No changes nothing; Yes
# downloads it with the progress dialog (screenshot mid-transfer), verifies its signature and
# starts it, after which the launcher starts the installed Hearts. A missing installer (404)
# says "failed" and starts nothing.
source "$(dirname "$0")/offer_lib.sh"
artifacts="$PARV_BIN/../artifacts"
mkdir -p "$artifacts"

offer_bundle Offer
log_start=$(($(wc -l <"$nginx_log") + 1))
e2e_check "the offer for a missing Hearts reads as it must (answer No)" offer Hearts no
e2e_check "after No the launcher ends" e2e_wait_exit "$launcher_pid" 20
e2e_check "after No nothing was downloaded" test ! -e "$bundle/Install-Hearts.exe"
e2e_check "after No nothing was asked of the server" bash -c "! tail -n +$log_start '$nginx_log' | grep -q Install-Hearts"

e2e_check "the offer again (answer Yes)" offer Hearts yes
e2e_check "the progress dialog shows" dialog_id
e2e_check "the transfer is under way" wait_for_bytes "$bundle/Install-Hearts.exe" 500000 60
e2e_screenshot "$artifacts/downloads-progress.png"
e2e_check "a screenshot of the dialog mid-transfer was kept" test -s "$artifacts/downloads-progress.png"
e2e_check "the installer ran (its proof appears)" wait_for_file "$bundle/Installed-Hearts.txt" 60
e2e_check "the download is byte for byte the served installer" \
  cmp "$bundle/Install-Hearts.exe" "$served/Install-Hearts.exe"
e2e_check "the installer got its quoted path as its whole command line" \
  grep -qxF "\"$(e2e_winpath "$bundle")\\Install-Hearts.exe\"" "$bundle/Installed-Hearts.txt"
e2e_check "no message followed a verified installer" no_box_within 2
e2e_check "the launcher ends after the offer" e2e_wait_exit "$launcher_pid" 20

e2e_start "$bundle" ParvBundle.exe /Hearts
e2e_check "the next start opens the installed Hearts" e2e_window_appears '^Parvelle Hearts$' 20
e2e_check "and asks nothing" no_box_within 1
e2e_probe close "Parvelle Hearts" >/dev/null

e2e_check "a missing installer is offered as well" offer Mahjongg yes
e2e_check "its failure is reported" \
  test "$(box ok)" == "Download of Mahjongg failed$tail_text"
e2e_check "nothing was started" test ! -e "$bundle/Installed-Mahjongg.txt"
e2e_check "the launcher ends" e2e_wait_exit "$launcher_pid" 20
e2e_finish
