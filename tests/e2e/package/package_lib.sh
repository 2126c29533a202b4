# Sourced by the packaging scenario: release files made with packaging/make-packages, a Wine
# prefix of the scenario's own, and what Windows Installer left in it.
source "$PARV_SOURCE/tests/e2e/launcher/launcher_lib.sh"
source "$PARV_SOURCE/scripts/lib/display.sh"

pk_product="Parvelle Bundle Launcher"
pk_uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
pk_products='HKLM\Software\Classes\Installer\Products'
pk_test_signer="Parvelle TEST SIGNATURE - not for release"

# pk_make_signer DIR NAME: a code-signing certificate for NAME issued by a root of its own,
# as a vendor would hold them: DIR/chain.pem (signer, then root), DIR/root.pem,
# DIR/signer.key encrypted with the password in DIR/password.
pk_make_signer() {
  local dir="$1" name="$2"
  mkdir -p "$dir"
  openssl req -x509 -new -newkey rsa:2048 -nodes -keyout "$dir/root.key" -out "$dir/root.pem" -days 30 \
    -subj "/CN=Parvelle Test Root" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign" 2>/dev/null
  printf 'a long signing password\n' >"$dir/password"
  openssl req -new -newkey rsa:2048 -passout "file:$dir/password" -keyout "$dir/signer.key" \
    -subj "/CN=$name/O=$name" -out "$dir/signer.csr" 2>/dev/null
  printf 'basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=codeSigning\n' >"$dir/signer.ext"
  openssl x509 -req -in "$dir/signer.csr" -CA "$dir/root.pem" -CAkey "$dir/root.key" -CAcreateserial -days 30 \
    -extfile "$dir/signer.ext" -out "$dir/signer.pem" 2>/dev/null
  cat "$dir/signer.pem" "$dir/root.pem" >"$dir/chain.pem"
}

# pk_start_timestamp_server DIR: a time-stamp authority of its own under DIR (certificate
# DIR/tsa.pem) served on loopback for three minutes at most; sets pk_timestamp_url.
pk_start_timestamp_server() {
  local dir="$1"
  mkdir -p "$dir"
  openssl req -x509 -new -newkey rsa:2048 -nodes -keyout "$dir/tsa.key" -out "$dir/tsa.pem" -days 30 \
    -subj "/CN=Parvelle Test Time Stamps" -addext "basicConstraints=critical,CA:FALSE" \
    -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=critical,timeStamping" 2>/dev/null
  echo 01 >"$dir/serial"
  printf '%s\n' '[ tsa ]' 'default_tsa = parvelle' '[ parvelle ]' "serial = $dir/serial" \
    "signer_cert = $dir/tsa.pem" "signer_key = $dir/tsa.key" 'signer_digest = sha256' \
    'default_policy = 1.3.6.1.4.1.99999.1' 'digests = sha1, sha256, sha384, sha512' 'accuracy = secs:1' \
    'ess_cert_id_alg = sha256' >"$dir/tsa.cnf"
  /usr/bin/python3 "$PARV_SOURCE/tests/e2e/package/timestamp_server.py" "$dir/tsa.cnf" "$dir/port" 180 &
  e2e_pids+=($!)
  local tries=0
  until [[ -s "$dir/port" ]]; do
    ((++tries > 100)) && return 1
    sleep 0.1
  done
  pk_timestamp_url="http://127.0.0.1:$(cat "$dir/port")/"
}

# pk_package VERSION OUT [VAR=value...]: packaging/make-packages over this tree's programs with
# only the given signing variables; its messages go to OUT.log.
pk_package() {
  local version="$1" out="$2"; shift 2
  env -u PARV_SIGN_CERT -u PARV_SIGN_KEY -u PARV_SIGN_KEY_PASSWORD_FILE -u PARV_SIGN_TIMESTAMP_URL "$@" \
    "$PARV_SOURCE/packaging/make-packages" "$PARV_BIN" "$version" "$out" >"$out.log" 2>&1
}

# pk_msi_property MSI NAME: a value of the package's Property table.
pk_msi_property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v n="$2" '$1 == n { print $2 }'; }

# pk_probe COMMAND FILE [ARG]: tests-bin/package_probe.exe on a file of the Linux side.
pk_probe() {
  local command="$1" file="$2"; shift 2
  wine "$PARV_TESTS_BIN/package_probe.exe" "$command" "$(e2e_winpath "$file")" "$@" 2>/dev/null | tr -d '\r'
}

# pk_verify FILE PUBLISHER: the launcher's own verdict on FILE's signature.
pk_verify() { pk_probe verify "$1" "$2"; }

# pk_digest_ok FILE ROOT: osslsigncode recomputes FILE's Authenticode digest and checks the
# signature up to ROOT (Wine 8's WinVerifyTrust accepts an MSI changed after signing).
pk_digest_ok() { osslsigncode verify -CAfile "$2" -in "$1" >/dev/null 2>&1; }

# pk_timestamped FILE ROOT TSA: FILE's signature verifies up to ROOT and carries a time-stamp
# counter-signature that verifies up to TSA.
pk_timestamped() {
  osslsigncode verify -CAfile "$2" -TSA-CAfile "$3" -in "$1" 2>&1 |
    grep -q '^Timestamp Server Signature verification: ok'
}

# pk_signature_root FILE OUT: the certificates in FILE's signature, to trust a throw-away
# self-signed signer for pk_digest_ok.
pk_signature_root() {
  osslsigncode extract-signature -in "$1" -out "$2.der" >/dev/null 2>&1 &&
    openssl pkcs7 -inform DER -in "$2.der" -print_certs -out "$2" 2>/dev/null
}

# pk_msiexec ARGS...: Wine's msiexec, quiet; its exit code (modulo 256 under Wine).
pk_msiexec() { wine msiexec "$@" /qn </dev/null >>"$e2e_tmp/msiexec.log" 2>&1; }

# pk_entries: the product codes of the Apps and Features entries named like the launcher.
pk_entries() {
  wine reg query "$pk_uninstall" /s 2>/dev/null | tr -d '\r' | awk -v name="$pk_product" '
    /^HKEY_/ { n = split($0, parts, "\\"); key = parts[n] }
    $1 == "DisplayName" && $2 == "REG_SZ" { sub(/^ *DisplayName +REG_SZ +/, ""); if ($0 == name) print key }'
}

# pk_entry_value CODE VALUE: a value of one Apps and Features entry.
pk_entry_value() { e2e_reg_query "$pk_uninstall\\$1" "$2"; }

# pk_published_icons: the ProductIcon of every product Windows Installer published under the
# launcher's name.
pk_published_icons() {
  wine reg query "$pk_products" /s 2>/dev/null | tr -d '\r' | awk -v name="$pk_product" '
    /^HKEY_/ { if (ours) print icon; ours = 0; icon = "" }
    $1 == "ProductName" { sub(/^ *ProductName +REG_SZ +/, ""); ours = ($0 == name) }
    $1 == "ProductIcon" { sub(/^ *ProductIcon +REG_SZ +/, ""); icon = $0 }
    END { if (ours) print icon }'
}

# pk_unixpath 'C:\...': a path of the prefix's C: drive as Linux sees it.
pk_unixpath() {
  local path="${1#[Cc]:}"
  printf '%s/drive_c%s' "$WINEPREFIX" "${path//\\//}"
}

# pk_shortcuts: the Start menu shortcuts named like the launcher, for all users or this one.
pk_shortcuts() { find "$WINEPREFIX/drive_c" -name "$pk_product.lnk" 2>/dev/null; }

# pk_same_tree A B: the two folders hold the same names with the same bytes.
pk_same_tree() { diff -r "$1" "$2" >/dev/null; }

# pk_restart_wine: ends every program of the scenario's prefix and starts its server again.
pk_restart_wine() {
  wineserver -k >/dev/null 2>&1
  wineserver -w
  parv_prepare_prefix "$WINEPREFIX"
}

# pk_drop_prefix: ends the scenario's prefix and deletes it (some 700 MB), also after a failure.
pk_drop_prefix() {
  wineserver -k >/dev/null 2>&1
  wineserver -w
  [[ "$WINEPREFIX" == "$e2e_tmp/"* ]] && rm -rf "$WINEPREFIX"
}

# pk_fails COMMAND...: succeeds when the command fails (for e2e_check).
pk_fails() { ! "$@"; }
