#!/usr/bin/env bash
# Runs the in-process tests of the download service and its dialog (downloads_dialog_tests),
# each in its own process, after putting their files on the loopback server.
source "$PARV_SOURCE/tests/e2e/lib.sh"
bash "$PARV_SOURCE/tests/downloads/serve_downloads.sh" "$PARV_TESTS_BIN/signed" || exit 1
PARV_NGINX_LOG_WIN=$(e2e_winpath "$(dirname "$PARV_WWW_ROOT")/nginx/access.log")
export PARV_NGINX_LOG_WIN

cd "$PARV_TESTS_BIN" || exit 1
suite=""
mapfile -t lines < <(wine ./downloads_dialog_tests.exe --gtest_list_tests 2>/dev/null | tr -d '\r')
for line in "${lines[@]}"; do
  if [[ "$line" != " "* ]]; then suite="$line"; continue; fi
  name="$suite${line#  }"
  e2e_check "$name" timeout 200 wine ./downloads_dialog_tests.exe --gtest_filter="$name" </dev/null
done
((${#lines[@]})) || e2e_check "the test program lists its tests" false
e2e_finish
