#!/usr/bin/env bash
# Builds the project and runs every test under CTest, then each benchmark once;
# then builds the platform's tests with AddressSanitizer and UBSan into
# build-asan/ (CMakePresets.json) and runs them. The core's suite would take
# CI past half an hour on two cores: run it with the presets
# sanitize-platform-core (README).
# The PostgreSQL suites run on a private cluster (scripts/pg-cluster.sh) that
# lives for the run only: started here, stopped on the way out, even on failure.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
pgdir=build/pg
trap 'bash scripts/pg-cluster.sh stop "$pgdir" || true' EXIT
# shellcheck disable=SC1090
. "$(bash scripts/pg-cluster.sh start "$pgdir")"
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j"$jobs" -LE bench
# Then each benchmark once, briefly, alone, with its figures shown.
ctest --test-dir build --output-on-failure -V -L bench

if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize-ci -j"$jobs"
ctest --preset sanitize-ci -j"$jobs"
