#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when any process of the sanitized test run reported a fault: AddressSanitizer,
# LeakSanitizer and ThreadSanitizer write their reports into the folder given; UndefinedBehavior-
# Sanitizer, beside AddressSanitizer, writes only to stderr, which script tests keep in logs under
# the e2e folder. ThreadSanitizer leaves its frames unnamed, "(module+0xoffset)": those of the
# programs and libraries of the build tree get their function and line here.
reports=$1 logs=$2 build=$3
patterns=(-e 'runtime error:' -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'WARNING: ThreadSanitizer')
mapfile -t found < <(grep -rIl "${patterns[@]}" "$reports" 2>/dev/null
  grep -rIl --include='*.log' --include='*.err' --include='*.out' "${patterns[@]}" "$logs" 2>/dev/null)
if ((${#found[@]} == 0)); then
  echo "no sanitizer reports"
  exit 0
fi

declare -A built
name_frames() {
  local line module
  while IFS= read -r line; do
    if [[ $line =~ \(([^()+]+)\+(0x[0-9a-f]+)\)$ ]]; then
      module=${BASH_REMATCH[1]}
      [ -v "built[$module]" ] || built[$module]=$(find "$build" -name "$module" -type f -print -quit 2>/dev/null)
      [ -z "${built[$module]}" ] || line+="  $(addr2line -f -C -e "${built[$module]}" "${BASH_REMATCH[2]}" | paste -sd' ')"
    fi
    printf '%s\n' "$line"
  done
}
for report in "${found[@]}"; do
  echo "==== $report"
  head -n 60 "$report" | name_frames
done
echo "FAIL: ${#found[@]} sanitizer report(s)"
exit 1
