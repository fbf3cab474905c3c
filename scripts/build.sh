#!/usr/bin/env bash
# Sets up (scripts/setup.sh) and builds into build/ the targets named, or
# everything (tests and benchmarks too) when none is named.
#   scripts/build.sh                              everything
#   scripts/build.sh quillet-host quillet-sql     those targets and what they need
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
targets=()
[ $# -gt 0 ] && targets=(--target "$@")
cmake --build build -j"$(nproc 2>/dev/null || echo 2)" "${targets[@]}"
