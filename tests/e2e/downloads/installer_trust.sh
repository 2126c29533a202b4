#!/usr/bin/env bash
# Whom the launcher trusts to run installers: the keys of the machine policy
# (HKLM\SOFTWARE\Policies\Parvelle\Bundle, InstallerKeys), never the vendor file. A signer with
# the trusted name but another key, or with the name only in O, is refused and its file set
# aside, so the next offer fetches the installer whole; a key pinned for the CA starts its
# signer; an installer asking for administrator rights starts; a verified file that cannot be
# started and a machine without trusted keys are reported.
source "$(dirname "$0")/offer_lib.sh"
offer_bundle Trust
unverified="could not be verified and was not started."

# The parent folder is searched first for the vendor file: anyone who can write there could
# otherwise name the publisher to trust.
mkdir -p "$e2e_tmp/Images"
printf 'DownloadHost=127.0.0.1:%s\r\nInstallerPublisher=Someone Else Ltd\r\n' "$PARV_HTTP_PORT" \
  >"$e2e_tmp/Images/vendor.gif"

# refused GAME WHAT: the offer of GAME is downloaded, refused with the message, set aside.
refused() {
  e2e_check "$2 ($1): offer" offer "$1" yes
  e2e_check "$2: the user is told" test "$(box ok 60)" == "The installer for $1 $unverified"
  e2e_check "$2: the launcher ends" e2e_wait_exit "$launcher_pid" 20
  e2e_check "$2: it did not run" test ! -e "$bundle/Installed-$1.txt"
  e2e_check "$2: the file is set aside" cmp "$bundle/Install-$1.exe.unverified" "$served/Install-$1.exe"
}

# started GAME WHAT: the offer of GAME is downloaded and its installer runs.
started() {
  e2e_check "$2 ($1): offer" offer "$1" yes
  e2e_check "$2: it ran" wait_for_file "$bundle/Installed-$1.txt" 60
  e2e_check "$2: nothing is said" no_box_within 2
  e2e_check "$2: the launcher ends" e2e_wait_exit "$launcher_pid" 20
}

refused Cribbage "the vendor file's publisher is not trusted"
started Chess "the pinned signer, whatever the vendor file says"
refused Pool "a look-alike: the trusted name with another key"
refused Solitaire "no common name, the trusted name in O"

cp "$served/Install-Chess.exe" "$served/Install-Cribbage.exe"
log_start=$(($(wc -l <"$nginx_log") + 1))
started Cribbage "after the set-aside the next offer fetches afresh"
e2e_check "the whole installer came in one plain reply" \
  bash -c "tail -n +$log_start '$nginx_log' | grep -q '\"GET /anonftp/Install-Cribbage.exe HTTP/1.0\" 200 $(size_of "$served/Install-Cribbage.exe") '"
e2e_check "no continuation was asked for" \
  bash -c "! tail -n +$log_start '$nginx_log' | grep -q '\" 206 \|\" 416 '"

trust_keys ca
started Blackjack "a key pinned for the CA starts the signer it issued"
trust_keys good
started Checkers "an installer whose manifest requires administrator rights"
e2e_check "it got its quoted path as its whole command line" \
  grep -qxF "\"$(e2e_winpath "$bundle")\\Install-Checkers.exe\"" "$bundle/Installed-Checkers.txt"

e2e_check "a signed library (500): offer" offer 500 yes
e2e_check "500: a verified file that does not start is reported" \
  test "$(box ok 60)" == "The installer for 500 could not be started."
e2e_check "500: the launcher ends" e2e_wait_exit "$launcher_pid" 20

trust_keys
e2e_check "no trusted key (Rummy): offer" offer Rummy yes
e2e_check "Rummy: the user is told why" test "$(box ok 60)" == "The installer for Rummy $unverified"$'\n\n'"No \
installer signing key is trusted on this computer. An administrator can add the publisher's key to the policy \
value InstallerKeys under HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Parvelle\\Bundle."
e2e_check "Rummy: the launcher ends" e2e_wait_exit "$launcher_pid" 20
e2e_check "Rummy: it did not run" test ! -e "$bundle/Installed-Rummy.txt"
e2e_check "Rummy: the file is set aside" test -e "$bundle/Install-Rummy.exe.unverified"
e2e_finish
