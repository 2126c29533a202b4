#!/usr/bin/env bash
# Puts the launcher scenarios' installers on the loopback nginx, whose /anonftp/ folder sends
# them slowly enough to look at and act on a transfer in its middle (tests/servers/nginx.conf.in):
#   serve_downloads.sh SIGNED_DIR
# SIGNED_DIR comes from sign_installers.sh. Serves under $PARV_WWW_ROOT/anonftp/ one game per
# case, as Install-<Game>.exe: Hearts (good, 1.2 MB), Chess (good), Spades (unsigned), Euchre
# (tampered), Cribbage (wrong signer), Gin (99999 bytes), Rummy (exactly 100000 bytes), Pool
# (look-alike signer), Solitaire (no common name), Blackjack (signed under the test CA), Checkers
# (asks for administrator rights), 500 (a signed library, which no system starts).
set -euo pipefail
signed="$1"
: "${PARV_WWW_ROOT:?scripts/test starts the servers}"
mkdir -p "$PARV_WWW_ROOT/anonftp"

declare -A games=([good-big.exe]=Hearts [good.exe]=Chess [unsigned.exe]=Spades [tampered.exe]=Euchre
  [wrong-signer.exe]=Cribbage [short-99999.exe]=Gin [exact-100000.exe]=Rummy [lookalike.exe]=Pool
  [no-cn.exe]=Solitaire [ca-signed.exe]=Blackjack [admin.exe]=Checkers [not-a-program.exe]=500)
for file in "${!games[@]}"; do
  cp "$signed/$file" "$PARV_WWW_ROOT/anonftp/Install-${games[$file]}.exe"
done
