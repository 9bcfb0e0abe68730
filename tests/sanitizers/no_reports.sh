#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when any process of the sanitized test run reported a fault: AddressSanitizer and
# LeakSanitizer write their reports into the folder given; UndefinedBehaviorSanitizer, beside
# AddressSanitizer, writes only to stderr, which script tests keep in logs under the e2e folder.
reports=$1 logs=$2
patterns=(-e 'runtime error:' -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer')
mapfile -t found < <(grep -rIl "${patterns[@]}" "$reports" 2>/dev/null
  grep -rIl --include='*.log' --include='*.err' --include='*.out' "${patterns[@]}" "$logs" 2>/dev/null)
if ((${#found[@]} == 0)); then
  echo "no sanitizer reports"
  exit 0
fi
for report in "${found[@]}"; do
  echo "==== $report"
  head -n 60 "$report"
done
echo "FAIL: ${#found[@]} sanitizer report(s)"
exit 1
