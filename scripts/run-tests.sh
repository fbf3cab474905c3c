#!/usr/bin/env bash
# Builds the project and runs every test under CTest, then each benchmark once.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j"$jobs" -LE bench
# Then each benchmark once, briefly, alone, with its figures shown.
ctest --test-dir build --output-on-failure -V -L bench
