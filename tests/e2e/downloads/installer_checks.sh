#!/usr/bin/env bash
# Only a verified installer of at least 100000 bytes is started. Unsigned, tampered and
# wrongly signed ones are not started, the user is told, and the file is set aside as
# Install-<Game>.exe.unverified; a 99999-byte one is not started, nothing is said and it stays;
# one of exactly 100000 bytes is started.
source "$(dirname "$0")/offer_lib.sh"
offer_bundle Checks

for game in Spades Euchre Cribbage; do
  e2e_check "$game: offer" offer "$game" yes
  e2e_check "$game: the user is told the installer was not verified" \
    test "$(box ok 60)" == "The installer for $game could not be verified and was not started."
  e2e_check "$game: the file is set aside, as served" \
    cmp "$bundle/Install-$game.exe.unverified" "$served/Install-$game.exe"
  e2e_check "$game: nothing stays under the installer's name" test ! -e "$bundle/Install-$game.exe"
  e2e_check "$game: the launcher ends" e2e_wait_exit "$launcher_pid" 20
  e2e_check "$game: it did not run" test ! -e "$bundle/Installed-$game.txt"
done

e2e_check "Gin (99999 bytes): offer" offer Gin yes
e2e_check "Gin: the download completes" wait_for_bytes "$bundle/Install-Gin.exe" 99999 60
e2e_check "Gin: nothing is said" no_box_within 3
e2e_check "Gin: the launcher ends" e2e_wait_exit "$launcher_pid" 20
e2e_check "Gin: it did not run" test ! -e "$bundle/Installed-Gin.txt"
e2e_check "Gin: the file stays" test "$(size_of "$bundle/Install-Gin.exe")" -eq 99999

e2e_check "Rummy (exactly 100000 bytes): offer" offer Rummy yes
e2e_check "Rummy: it ran" wait_for_file "$bundle/Installed-Rummy.txt" 60
e2e_check "Rummy: exactly 100000 bytes" test "$(size_of "$bundle/Install-Rummy.exe")" -eq 100000
e2e_check "Rummy: the launcher ends" e2e_wait_exit "$launcher_pid" 20
e2e_finish
