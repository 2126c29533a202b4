#!/usr/bin/env bash
# Makes throw-away code-signing certificates and the installer files that the download
# tests and the demo serve, from one stand-in installer program:
#   sign_installers.sh OUT_DIR INSTALLER_EXE [PUBLISHER]
# OUT_DIR/
#   certs/                 root, good signer (PUBLISHER, default "Parvelle Games Ltd"), wrong signer
#   good.exe               signed by PUBLISHER, larger than 100000 bytes
#   good-big.exe           signed by PUBLISHER, about 1.2 MB (long enough to act during its transfer)
#   wrong-signer.exe       signed by "Someone Else Ltd"
#   unsigned.exe           not signed, larger than 100000 bytes
#   tampered.exe           good.exe with one byte of its code flipped after signing
#   short-99999.exe        unsigned, 99999 bytes (the size rule refuses it before any check)
#   exact-100000.exe       signed by PUBLISHER, exactly 100000 bytes
# Signing is deterministic enough to size: the padding before signing is adjusted until the
# signed file has the exact length wanted.
set -euo pipefail
out="$1" installer="$2" publisher="${3:-Parvelle Games Ltd}"
certs="$out/certs"
mkdir -p "$certs"

# make_signer NAME FILE_STEM: a code-signing key and certificate issued by the test root.
make_signer() {
  openssl req -new -newkey rsa:2048 -nodes -keyout "$certs/$2.key" -subj "/CN=$1/O=$1" \
    -out "$certs/$2.csr" 2>/dev/null
  printf 'basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=codeSigning\n' >"$certs/$2.ext"
  openssl x509 -req -in "$certs/$2.csr" -CA "$certs/root.crt" -CAkey "$certs/root.key" -CAcreateserial \
    -days 3650 -extfile "$certs/$2.ext" -out "$certs/$2.crt" 2>/dev/null
}

if [[ ! -f "$certs/good.crt" || "$(cat "$certs/publisher" 2>/dev/null)" != "$publisher" ]]; then
  openssl req -x509 -new -newkey rsa:2048 -nodes -keyout "$certs/root.key" -days 3650 \
    -subj "/CN=Parvelle Test Root" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" -out "$certs/root.crt" 2>/dev/null
  make_signer "$publisher" good
  make_signer "Someone Else Ltd" wrong
  printf '%s' "$publisher" >"$certs/publisher"
fi

# sign STEM IN OUT
sign() {
  rm -f "$3"
  osslsigncode sign -certs "$certs/$1.crt" -key "$certs/$1.key" -h sha256 -n "Parvelle installer" \
    -in "$2" -out "$3" >/dev/null
}

# padded IN SIZE OUT: IN followed by zero bytes up to SIZE.
padded() {
  cp "$1" "$3"
  truncate -s "$2" "$3"
}

size() { stat -c %s "$1"; }

base=$(size "$installer")
padded "$installer" $((base > 150000 ? base : 150000)) "$out/unsigned.exe"
sign good "$out/unsigned.exe" "$out/good.exe"
padded "$installer" 1200000 "$out/big.tmp"
sign good "$out/big.tmp" "$out/good-big.exe"
rm -f "$out/big.tmp"
sign wrong "$out/unsigned.exe" "$out/wrong-signer.exe"

# Flip one byte inside the first section (the code), which the signature's digest covers.
cp "$out/good.exe" "$out/tampered.exe"
offset=1100
byte=$(od -An -tu1 -j "$offset" -N1 "$out/tampered.exe" | tr -d ' ')
printf "$(printf '\\%03o' $(((byte + 1) % 256)))" |
  dd of="$out/tampered.exe" bs=1 seek="$offset" conv=notrunc status=none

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
