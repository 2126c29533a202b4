#!/usr/bin/env bash
# Makes throw-away code-signing certificates and the installer files that the download
# tests and the demo serve, from the stand-in installer program:
#   sign_installers.sh OUT_DIR INSTALLER_EXE [ADMIN_INSTALLER_EXE]
# OUT_DIR/
#   certs/                 a test root, a test CA under it and the signers below; <stem>.pin holds
#                          the SHA-256 of a certificate's SubjectPublicKeyInfo (64 hex digits)
#   good.exe               signed by "Parvelle Games Ltd" (certs/good), larger than 100000 bytes
#   good-big.exe           the same signer, about 1.2 MB (long enough to act during its transfer)
#   wrong-signer.exe       signed by "Someone Else Ltd" (certs/wrong)
#   lookalike.exe          signed by another "Parvelle Games Ltd" with a key of its own (certs/lookalike)
#   no-cn.exe              signed by a certificate without a common name whose O is
#                          "Parvelle Games Ltd" (certs/nocn)
#   ca-signed.exe          signed by "Parvelle Games Ltd" (certs/caleaf), issued by the test CA
#                          (certs/ca); the signature carries both certificates
#   unsigned.exe           not signed, larger than 100000 bytes
#   tampered.exe           good.exe with one byte of its code flipped after signing
#   short-99999.exe        unsigned, 99999 bytes (the size rule refuses it before any check)
#   exact-100000.exe       signed by certs/good, exactly 100000 bytes
#   not-a-program.exe      signed by certs/good, but marked as a library: no system starts it
#   admin.exe              (with ADMIN_INSTALLER_EXE) the stand-in whose manifest requires
#                          administrator rights, signed by certs/good
# Signing is deterministic enough to size: the padding before signing is adjusted until the
# signed file has the exact length wanted.
set -euo pipefail
out="$1" installer="$2" admin_installer="${3:-}"
certs="$out/certs"
mkdir -p "$certs"
publisher="Parvelle Games Ltd"

# make_signer SUBJECT STEM [ISSUER_STEM]: a code-signing key and certificate, issued by the test
# root unless another issuer is named.
make_signer() {
  local issuer="${3:-root}"
  openssl req -new -newkey rsa:2048 -nodes -keyout "$certs/$2.key" -subj "$1" -out "$certs/$2.csr" 2>/dev/null
  printf 'basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=codeSigning\n' >"$certs/$2.ext"
  openssl x509 -req -in "$certs/$2.csr" -CA "$certs/$issuer.crt" -CAkey "$certs/$issuer.key" -CAcreateserial \
    -days 3650 -extfile "$certs/$2.ext" -out "$certs/$2.crt" 2>/dev/null
}

# pin STEM: the certificate's key pin into STEM.pin.
pin() {
  openssl x509 -in "$certs/$1.crt" -pubkey -noout | openssl pkey -pubin -outform der |
    sha256sum | cut -c1-64 >"$certs/$1.pin"
}

if [[ ! -f "$certs/caleaf.pin" ]]; then
  openssl req -x509 -new -newkey rsa:2048 -nodes -keyout "$certs/root.key" -days 3650 \
    -subj "/CN=Parvelle Test Root" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" -out "$certs/root.crt" 2>/dev/null
  openssl req -new -newkey rsa:2048 -nodes -keyout "$certs/ca.key" -subj "/CN=Parvelle Test Signing CA" \
    -out "$certs/ca.csr" 2>/dev/null
  printf 'basicConstraints=critical,CA:TRUE\nkeyUsage=critical,keyCertSign,cRLSign\n' >"$certs/ca.ext"
  openssl x509 -req -in "$certs/ca.csr" -CA "$certs/root.crt" -CAkey "$certs/root.key" -CAcreateserial \
    -days 3650 -extfile "$certs/ca.ext" -out "$certs/ca.crt" 2>/dev/null
  make_signer "/CN=$publisher/O=$publisher" good
  make_signer "/CN=Someone Else Ltd/O=Someone Else Ltd" wrong
  make_signer "/CN=$publisher/O=$publisher" lookalike
  make_signer "/O=$publisher/OU=$publisher" nocn
  make_signer "/CN=$publisher/O=$publisher" caleaf ca
  cat "$certs/caleaf.crt" "$certs/ca.crt" >"$certs/caleaf-chain.crt"
  for stem in root ca good wrong lookalike nocn caleaf; do pin "$stem"; done
fi

# sign STEM IN OUT [CERTS_FILE]
sign() {
  rm -f "$3"
  osslsigncode sign -certs "${4:-$certs/$1.crt}" -key "$certs/$1.key" -h sha256 -n "Parvelle installer" \
    -in "$2" -out "$3" >/dev/null
}

# padded IN SIZE OUT: IN followed by zero bytes up to SIZE.
padded() {
  cp "$1" "$3"
  truncate -s "$2" "$3"
}

size() { stat -c %s "$1"; }

# set_byte FILE OFFSET VALUE
set_byte() { printf "$(printf '\\%03o' "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
byte_at() { od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '; }

base=$(size "$installer")
padded "$installer" $((base > 150000 ? base : 150000)) "$out/unsigned.exe"
sign good "$out/unsigned.exe" "$out/good.exe"
padded "$installer" 1200000 "$out/big.tmp"
sign good "$out/big.tmp" "$out/good-big.exe"
rm -f "$out/big.tmp"
sign wrong "$out/unsigned.exe" "$out/wrong-signer.exe"
sign lookalike "$out/unsigned.exe" "$out/lookalike.exe"
sign nocn "$out/unsigned.exe" "$out/no-cn.exe"
sign caleaf "$out/unsigned.exe" "$out/ca-signed.exe" "$certs/caleaf-chain.crt"

# Flip one byte inside the first section (the code), which the signature's digest covers.
cp "$out/good.exe" "$out/tampered.exe"
set_byte "$out/tampered.exe" 1100 $((($(byte_at "$out/tampered.exe" 1100) + 1) % 256))

# Mark the image as a library (IMAGE_FILE_DLL in the file header's characteristics) before
# signing: the signature holds, but no system starts it as a program.
cp "$out/unsigned.exe" "$out/library.tmp"
header=$(od -An -tu4 -j 60 -N4 "$out/library.tmp" | tr -d ' ')
set_byte "$out/library.tmp" $((header + 23)) $(($(byte_at "$out/library.tmp" $((header + 23))) | 0x20))
sign good "$out/library.tmp" "$out/not-a-program.exe"
rm -f "$out/library.tmp"

if [[ -n "$admin_installer" ]]; then
  padded "$admin_installer" 150000 "$out/admin.tmp"
  sign good "$out/admin.tmp" "$out/admin.exe"
  rm -f "$out/admin.tmp"
fi

padded "$installer" 99999 "$out/short-99999.exe"

# The signature adds a fixed amount after the padding; move the padding until the sum is exact.
target=100000 pad=$((100000 - 4000))
for _ in 1 2 3 4 5 6; do
  padded "$installer" "$pad" "$out/exact.tmp"
  sign good "$out/exact.tmp" "$out/exact-100000.exe"
  got=$(size "$out/exact-100000.exe")
  ((got == target)) && break
  pad=$((pad + target - got))
done
rm -f "$out/exact.tmp"
if (($(size "$out/exact-100000.exe") != target)); then
  echo "sign_installers: could not make a signed file of exactly $target bytes" >&2
  exit 1
fi
