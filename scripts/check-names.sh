#!/usr/bin/env bash
# Checks the names of the project's own sources against CONTRIBUTING.md's
# table: clang-tidy's identifier-naming check as .clang-tidy configures it, on
# every translation unit of build/compile_commands.json under the project's
# source folders (tests, benchmarks and generated code are left out), the
# project's headers through them. Exits non-zero on any name out of rule.
#   scripts/check-names.sh [JOBS]      JOBS defaults to the number of cores
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if [ ! -f build/compile_commands.json ]; then
  echo "check-names: no build/compile_commands.json (scripts/setup.sh configures it)" >&2
  exit 1
fi
jobs=${1:-$(nproc 2>/dev/null || echo 2)}
root=$(pwd -P)
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
run-clang-tidy -p build -j"$jobs" -quiet \
  "^${root}/(bankslip|core|customer_types_freight|dbside|host|layouts|platform|plugins|registry|services|tools)/.*\.cpp$" >"$out" 2>&1 || status=$?
# Only the findings: not the commands run nor clang-tidy's counts.
sed -e 's/\x1b\[[0-9;]*m//g' "$out" |
  grep -v -E '^clang-tidy-?[0-9]* |^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^$' || true
[ "$status" -eq 0 ] && echo "check-names: every name follows the table"
exit "$status"
