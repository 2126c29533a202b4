#!/usr/bin/env bash
# Puts the download tests' files on the loopback nginx and throttles its /anonftp/ folder, so
# that a test can look at and act on a transfer in its middle:
#   serve_downloads.sh SIGNED_DIR
# SIGNED_DIR comes from sign_installers.sh. Serves under $PARV_WWW_ROOT/anonftp/:
#   Install-<Case>.exe   one per signed test file (Install-Good.exe, Install-Tampered.exe, ...)
#   Install-<Game>.exe   the same for the launcher scenarios, one game per case:
#                        Hearts (good, 1.2 MB), Chess (good), Spades (unsigned), Euchre (tampered),
#                        Cribbage (wrong signer), Gin (99999 bytes), Rummy (exactly 100000 bytes),
#                        Pool (look-alike signer), Solitaire (no common name), Blackjack (signed
#                        under the test CA), Checkers (asks for administrator rights), 500 (a
#                        signed library, which no system starts)
#   My Game.exe          a copy of Install-Good.exe (a name with a space)
#   big.bin              1200000 bytes of fixed pseudo-random data (about 12 s at the limit)
# The same files are served under /nolength/ with replies that name no length.
# and exports PARV_NGINX_LOG (the access log) for the scenarios.
set -euo pipefail
signed="$1"
: "${PARV_WWW_ROOT:?scripts/test starts the servers}"
nginx_dir="$(dirname "$PARV_WWW_ROOT")/nginx"
export PARV_NGINX_LOG="$nginx_dir/access.log"
mkdir -p "$PARV_WWW_ROOT/anonftp"

declare -A cases=([good.exe]=Good [wrong-signer.exe]=WrongSigner [unsigned.exe]=Unsigned
  [tampered.exe]=Tampered [short-99999.exe]=Short [exact-100000.exe]=Exact)
declare -A games=([good-big.exe]=Hearts [good.exe]=Chess [unsigned.exe]=Spades [tampered.exe]=Euchre
  [wrong-signer.exe]=Cribbage [short-99999.exe]=Gin [exact-100000.exe]=Rummy [lookalike.exe]=Pool
  [no-cn.exe]=Solitaire [ca-signed.exe]=Blackjack [admin.exe]=Checkers [not-a-program.exe]=500)
for file in "${!cases[@]}"; do
  cp "$signed/$file" "$PARV_WWW_ROOT/anonftp/Install-${cases[$file]}.exe"
done
for file in "${!games[@]}"; do
  cp "$signed/$file" "$PARV_WWW_ROOT/anonftp/Install-${games[$file]}.exe"
done
cp "$signed/good.exe" "$PARV_WWW_ROOT/anonftp/My Game.exe"
head -c 1200000 /dev/zero | openssl enc -aes-128-ctr -nosalt -pass pass:parvelle -pbkdf2 2>/dev/null |
  head -c 1200000 >"$PARV_WWW_ROOT/anonftp/big.bin"

conf="$nginx_dir/conf.d/downloads.conf"
wanted="# Download tests: installers arrive at about 100 kB/s, slow enough to see and cancel a transfer.
location /anonftp/ { limit_rate 100k; }
# The same files with no length in the reply (the body passes through the include filter,
# which drops the length), for transfers whose size is not known.
location /nolength/ { alias $PARV_WWW_ROOT/anonftp/; ssi on; ssi_types *; limit_rate 100k; }"
if [[ "$(cat "$conf" 2>/dev/null)" != "$wanted" ]]; then
  printf '%s\n' "$wanted" >"$conf"
  # A reload starts new workers: wait (bounded) until the old ones are gone.
  master=$(cat "$nginx_dir/nginx.pid")
  old_workers=$(pgrep -P "$master" | sort | tr '\n' ' ')
  kill -HUP "$master"
  for _ in $(seq 50); do
    [[ "$(pgrep -P "$master" | sort | tr '\n' ' ')" != "$old_workers" ]] && break
    sleep 0.1
  done
fi
