# The release files made from this tree's programs: their names, version, signatures and
# contents; then, in a Wine prefix of the scenario's own (its own wineserver), the MSI
# installs, starts the launcher from its Start menu shortcut, is replaced by a newer and by a
# rebuilt package, refuses to downgrade and is removed, leaving only the files that were
# not its own.
#   install_upgrade_remove.sh VERSION      (the project version)
source "$(dirname "$0")/package_lib.sh"

version="$1"
IFS=. read -r major minor patch <<<"$version"
newer="$major.$minor.$((patch + 1))"
name="ParvelleBundleLauncher-$version" newer_name="ParvelleBundleLauncher-$newer"
vendor="Parvelle Games Ltd"
old="$e2e_tmp/old" new="$e2e_tmp/new" rebuilt="$e2e_tmp/rebuilt"
old_msi="$old/$name.msi" new_msi="$new/$newer_name.msi" rebuilt_msi="$rebuilt/$newer_name.msi"

echo "# a certificate without its key is refused before anything is written"
signer="$e2e_tmp/signer"
pk_make_signer "$signer" "$vendor"
vendor_signing=(PARV_SIGN_CERT="$signer/chain.pem" PARV_SIGN_KEY="$signer/signer.key"
                PARV_SIGN_KEY_PASSWORD_FILE="$signer/password")
e2e_check "make-packages fails" pk_fails pk_package "$version" "$e2e_tmp/half" PARV_SIGN_CERT="$signer/chain.pem"
e2e_check "it names both variables" \
  grep -q 'PARV_SIGN_CERT and PARV_SIGN_KEY must be given together' "$e2e_tmp/half.log"
e2e_check "and writes no packages" test -z "$(ls "$e2e_tmp/half" 2>/dev/null)"

echo "# an unreachable time-stamp server fails the packaging"
e2e_check "make-packages fails" pk_fails pk_package "$version" "$e2e_tmp/no-time" "${vendor_signing[@]}" \
  PARV_SIGN_TIMESTAMP_URL=http://127.0.0.1:1/
e2e_check "and writes no packages" test -z "$(ls "$e2e_tmp/no-time" 2>/dev/null)"

echo "# $version signed with the vendor's certificate and time-stamped, $newer (twice) with a"
echo "# throw-away certificate"
pk_start_timestamp_server "$e2e_tmp/tsa" || e2e_check "the time-stamp server starts" false
e2e_check "$version is packaged" pk_package "$version" "$old" "${vendor_signing[@]}" \
  PARV_SIGN_TIMESTAMP_URL="${pk_timestamp_url:-}"
e2e_check "with no testing notice" pk_fails grep -q 'FOR TESTING ONLY' "$old.log"
e2e_check "$newer is packaged" pk_package "$newer" "$new"
e2e_check "with the testing notice" grep -q 'FOR TESTING ONLY' "$new.log"
e2e_check "$newer is packaged again" pk_package "$newer" "$rebuilt"
e2e_check "the output holds the MSI, the zip and SHA256SUMS" \
  test "$(ls "$old" | tr '\n' ' ')" = "$name.msi $name.zip SHA256SUMS "
e2e_check "SHA256SUMS lists both, with their right sums" \
  test "$(cd "$old" && sha256sum -c SHA256SUMS 2>/dev/null | tr '\n' ' ')" = "$name.msi: OK $name.zip: OK "
e2e_check "the MSI's ProductVersion is $version" test "$(pk_msi_property "$old_msi" ProductVersion)" = "$version"
e2e_check "the newer MSI's is $newer" test "$(pk_msi_property "$new_msi" ProductVersion)" = "$newer"
e2e_check "both have one UpgradeCode" \
  test "$(pk_msi_property "$old_msi" UpgradeCode)" = "$(pk_msi_property "$new_msi" UpgradeCode)"
e2e_check "each build its own ProductCode" \
  test "$(pk_msi_property "$new_msi" ProductCode)" != "$(pk_msi_property "$rebuilt_msi" ProductCode)"

echo "# the zip: one folder with the launcher, Images\\, README and licence texts"
mkdir "$e2e_tmp/zip-old" "$e2e_tmp/zip-new"
unzip -q "$old/$name.zip" -d "$e2e_tmp/zip-old"
unzip -q "$new/$newer_name.zip" -d "$e2e_tmp/zip-new"
zipped="$e2e_tmp/zip-old/$name" zipped_new="$e2e_tmp/zip-new/$newer_name"
e2e_check "the zip holds one folder, $name" test "$(ls "$e2e_tmp/zip-old")" = "$name"
e2e_check "it holds the launcher and the texts" test "$(ls "$zipped" | tr '\n' ' ')" = \
  "Images LICENSE.txt ParvBundle.exe README.txt THIRD-PARTY-NOTICES.txt "
e2e_check "its Images\\ are the repository's" pk_same_tree "$zipped/Images" "$PARV_SOURCE/assets/Images"
e2e_check "LICENSE.txt is the repository's LICENSE" \
  cmp -s <(tr -d '\r' <"$zipped/LICENSE.txt") "$PARV_SOURCE/LICENSE"

parv_prepare_prefix "$e2e_tmp/prefix"
trap pk_drop_prefix EXIT

echo "# the launcher's version resource and manifest carry $version"
e2e_check "the version resource" test "$(pk_probe version "$zipped/ParvBundle.exe" | tr '\n' ' ')" = \
  "fixed $version.0 file $version product $version "
e2e_check "the manifest" \
  grep -aq "name=\"Parvelle.BundleLauncher\" version=\"$version.0\"" "$zipped/ParvBundle.exe"

echo "# signatures, checked by the launcher's own code (WinVerifyTrust, then the signer's name)"
cp "$zipped/ParvBundle.exe" "$e2e_tmp/tampered.exe"
printf '\x90' | dd of="$e2e_tmp/tampered.exe" bs=1 seek=1100 conv=notrunc status=none
# what | file | the publisher asked for | the launcher's verdict
while IFS='|' read -r what file publisher verdict; do
  e2e_check "$what: $verdict" test "$(pk_verify "$file" "$publisher")" = "$verdict"
done <<CASES
the launcher of $version|$zipped/ParvBundle.exe|$vendor|verified
the MSI of $version|$old_msi|$vendor|verified
the launcher of $newer, for the test signer|$zipped_new/ParvBundle.exe|$pk_test_signer|verified
the MSI of $newer, for the test signer|$new_msi|$pk_test_signer|verified
the MSI of $newer, for the vendor|$new_msi|$vendor|wrong-publisher
the unsigned build|$PARV_BIN/ParvBundle.exe|$vendor|not-signed
the launcher changed after signing|$e2e_tmp/tampered.exe|$vendor|signature-invalid
CASES
cp "$old_msi" "$e2e_tmp/tampered.msi"
msibuild "$e2e_tmp/tampered.msi" -q "UPDATE Property SET Value = 'Someone Else' WHERE Property = 'Manufacturer'"
e2e_check "the MSI's digest matches, up to the vendor's root" pk_digest_ok "$old_msi" "$signer/root.pem"
tsa="$e2e_tmp/tsa/tsa.pem"
e2e_check "the MSI of $version is time-stamped" pk_timestamped "$old_msi" "$signer/root.pem" "$tsa"
e2e_check "its launcher too" pk_timestamped "$zipped/ParvBundle.exe" "$signer/root.pem" "$tsa"
e2e_check "an MSI changed after signing does not" pk_fails pk_digest_ok "$e2e_tmp/tampered.msi" "$signer/root.pem"
pk_signature_root "$new_msi" "$e2e_tmp/test-signer.pem"
e2e_check "the test-signed MSI's digest matches" pk_digest_ok "$new_msi" "$e2e_tmp/test-signer.pem"
e2e_check "it has no time-stamp" \
  pk_fails pk_timestamped "$new_msi" "$e2e_tmp/test-signer.pem" "$tsa"

installed=$(pk_unixpath 'C:\Program Files\Parvelle\Bundle Launcher')

echo "# install $version, look at what it made, remove it"
e2e_check "msiexec /i installs $version" pk_msiexec /i "$(e2e_winpath "$old_msi")"
e2e_check "the installed files are the zip's" pk_same_tree "$zipped" "$installed"
e2e_check "one Start menu shortcut" test "$(pk_shortcuts | wc -l)" = 1
code=$(pk_entries)
e2e_check "one Apps and Features entry" test "$(wc -w <<<"$code")" = 1
e2e_check "its ProductCode is the MSI's" test "$code" = "$(pk_msi_property "$old_msi" ProductCode)"
e2e_check "its publisher" test "$(pk_entry_value "$code" Publisher)" = Parvelle
e2e_check "its version" test "$(pk_entry_value "$code" DisplayVersion)" = "$version"
icon=$(pk_published_icons)
e2e_check "its icon is the crown ($icon)" cmp -s "$(pk_unixpath "$icon")" "$PARV_SOURCE/assets/icons/crown.ico"
e2e_check "msiexec /x removes it" pk_msiexec /x "$(e2e_winpath "$old_msi")"
e2e_check "Program Files\\Parvelle is gone" test ! -e "$(dirname "$installed")"
e2e_check "the shortcut is gone" test -z "$(pk_shortcuts)"
e2e_check "the entry is gone" test -z "$(pk_entries)"
e2e_check "the published product is gone" test -z "$(pk_published_icons)"

echo "# install $version again; a stand-in game and a download beside it; start from the shortcut"
e2e_check "msiexec /i installs $version" pk_msiexec /i "$(e2e_winpath "$old_msi")"
lb_game "$installed" ParvHearts.exe --record
printf 'part of a download' >"$installed/Install-Euchre.exe"
own_files="Install-Euchre.exe ParvHearts.exe ParvHearts.flags "
(cd "$e2e_tmp" && exec wine start /unix "$(pk_shortcuts)" </dev/null >>"$e2e_tmp/wine.log" 2>&1) &
e2e_pids+=($!)
if id=$(lb_launcher_window 60); then
  lb_pointer_away
  sleep 0.5
  e2e_screenshot "$e2e_tmp/installed.png"
  e2e_geometry "$id"
  lb_frame "$installed"
  lb_pic_w=$(/usr/bin/identify -format '%w' "$installed/Images/bun_H.gif")
  lb_pic_h=$(/usr/bin/identify -format '%h' "$installed/Images/bun_H.gif")
  lb_title_h=$(/usr/bin/identify -format '%h' "$installed/Images/buntitleHSE.gif")
  lb_expected_slot "$e2e_w" 0 1
  /usr/bin/convert "$e2e_tmp/installed.png" +repage \
    -crop "${lb_pic_w}x${lb_pic_h}+$((e2e_x + lb_slot_x))+$((e2e_y + lb_slot_y))" +repage "$e2e_tmp/slot.png"
  e2e_check "the window shows Hearts's picture, pixel for pixel" \
    test "$(/usr/bin/compare -metric AE "$e2e_tmp/slot.png" "$installed/Images/bun_H.gif" null: 2>&1)" = 0
  lb_click_game "$id" 0 1
  e2e_check "a click on it starts Hearts" e2e_window_appears '^Parvelle Hearts$'
  e2e_check "Hearts ran beside the installed launcher" \
    grep -qxF 'C:\Program Files\Parvelle\Bundle Launcher' <(tr -d '\r' <"$installed/ParvHearts.started")
  own_files="Install-Euchre.exe ParvHearts.exe ParvHearts.flags ParvHearts.started "
else
  e2e_check "the launcher window appears" false
fi
pk_restart_wine

echo "# $newer replaces $version; a rebuilt $newer replaces that; $version cannot come back"
e2e_check "msiexec /i installs $newer" pk_msiexec /i "$(e2e_winpath "$new_msi")"
code=$(pk_entries)
e2e_check "one entry is left, $newer's" test "$code" = "$(pk_msi_property "$new_msi" ProductCode)"
e2e_check "it shows $newer" test "$(pk_entry_value "$code" DisplayVersion)" = "$newer"
e2e_check "one published product" test "$(pk_published_icons | wc -l)" = 1
e2e_check "the launcher's files are $newer's" \
  diff -r -x 'ParvHearts.*' -x 'Install-Euchre.exe' "$zipped_new" "$installed"
e2e_check "the files it did not install are all there" \
  test "$(ls "$installed" | grep -v -e '^Images$' -e '.txt$' -e '^ParvBundle.exe$' | tr '\n' ' ')" = "$own_files"
e2e_check "msiexec /i installs the rebuilt $newer" pk_msiexec /i "$(e2e_winpath "$rebuilt_msi")"
e2e_check "one entry is left, the rebuilt one's" \
  test "$(pk_entries)" = "$(pk_msi_property "$rebuilt_msi" ProductCode)"
e2e_check "msiexec refuses $version over $newer" pk_fails pk_msiexec /i "$(e2e_winpath "$old_msi")"
e2e_check "the rebuilt $newer stays" test "$(pk_entries)" = "$(pk_msi_property "$rebuilt_msi" ProductCode)"
e2e_check "one Start menu shortcut" test "$(pk_shortcuts | wc -l)" = 1

echo "# msiexec /x removes what it installed and nothing else"
e2e_check "msiexec /x removes $newer" pk_msiexec /x "$(e2e_winpath "$rebuilt_msi")"
e2e_check "only the files it did not install are left" test "$(ls "$installed" | tr '\n' ' ')" = "$own_files"
e2e_check "the shortcut is gone" test -z "$(pk_shortcuts)"
e2e_check "the entry is gone" test -z "$(pk_entries)"
e2e_check "the published product is gone" test -z "$(pk_published_icons)"

pk_drop_prefix
trap - EXIT
e2e_finish
