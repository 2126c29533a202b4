#!/usr/bin/env bash
# HTTPS benchmark (run by scripts/bench, which starts the display, the Wine prefix and the
# loopback servers): 1 GiB from nginx over TLS, parvfetch.exe under Wine (the platform's TLS)
# against native curl -o with the same test root. Prints ratios; asserts nothing.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/lib/bench_fetch.sh"
served="$PARV_WWW_ROOT/bench-tls-1g.bin"
trap 'rm -f "$served"' EXIT
# The servers' test root must be trusted by the prefix, as the tests make it.
wine "$root/build/win/tests-bin/trust_test_root.exe" </dev/null || exit 1
head -c $((1 << 30)) /dev/urandom >"$served"
parv_bench_fetch "1 GiB over https on loopback" "https://localhost:$PARV_TLS_PORT/bench-tls-1g.bin" "$served" \
  --cacert "${PARV_TLS_ROOT_CA%.der}.pem"
