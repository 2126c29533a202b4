#!/usr/bin/env bash
# Makes the test certificates into DIR (once; again when the good one nears its end):
#   ca.pem/ca.der   "Parvelle Test Root", the root the tests add to the Wine prefix's Root store
#   localhost.*     for DNS:localhost, issued by the root: the one that must be accepted
#   other.*         for DNS:other.parvelle.example, issued by the root: another name
#   expired.*       for DNS:localhost, issued by the root, valid only during 2020
#   selfsigned.*    for DNS:localhost, signed by itself
#   (*.pem certificate, *.key its private key: throwaway keys made here, never committed)
set -euo pipefail
dir="$1"
mkdir -p "$dir"
cd "$dir"
if [[ -f ca.der && -f localhost.pem && -f expired.pem && -f other.pem && -f selfsigned.pem ]] &&
   openssl x509 -checkend 604800 -noout -in localhost.pem >/dev/null; then
  exit 0
fi
rm -rf ./*
key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:prime256v1 -out "$1" 2>/dev/null; }

key ca.key
openssl req -x509 -new -key ca.key -out ca.pem -days 3650 -subj "/CN=Parvelle Test Root" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
  -addext "subjectKeyIdentifier=hash"
openssl x509 -in ca.pem -outform DER -out ca.der

mkdir -p issued
: >index.txt
echo 1000 >serial
cat >ca.cnf <<'CNF'
[ca]
default_ca = test_ca
[test_ca]
database = index.txt
new_certs_dir = issued
serial = serial
default_md = sha256
policy = any_name
unique_subject = no
[any_name]
commonName = supplied
[leaf]
basicConstraints = critical,CA:FALSE
keyUsage = critical,digitalSignature
extendedKeyUsage = serverAuth
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid:always
subjectAltName = $ENV::PARV_SAN
CNF

# issue NAME DNS-NAME openssl-ca-date-options...
issue() {
  local name="$1" dns="$2"
  shift 2
  key "$name.key"
  openssl req -new -key "$name.key" -out "$name.csr" -subj "/CN=$dns"
  PARV_SAN="DNS:$dns" openssl ca -batch -notext -config ca.cnf -cert ca.pem -keyfile ca.key \
    -extensions leaf -in "$name.csr" -out "$name.pem" "$@" 2>/dev/null
}
issue localhost localhost -days 825
issue other other.parvelle.example -days 825
issue expired localhost -startdate 20200101000000Z -enddate 20201231000000Z

key selfsigned.key
openssl req -x509 -new -key selfsigned.key -out selfsigned.pem -days 825 -subj "/CN=localhost" \
  -addext "subjectAltName=DNS:localhost" -addext "extendedKeyUsage=serverAuth"
