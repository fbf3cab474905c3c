#!/usr/bin/env bash
# Builds the whole project (tests and benchmarks) and runs every test under
# CTest, then each benchmark once; then builds the platform's tests with
# AddressSanitizer and UBSan into build-asan/ (CMakePresets.json) and runs
# them. The core's suite would take CI past its budget on two cores: run it
# with the presets sanitize-platform-core (README). The naming check
# (scripts/check-names.sh) is not among the steps: it parses every unit a
# second time, which two cores cannot afford in CI's time; it is run before
# landing.
# The PostgreSQL suites run on a private cluster (scripts/pg-cluster.sh) that
# lives for the run only: started here, stopped on the way out, even on failure.
# QUILLET_WERROR=ON (set by CI) makes every warning an error in both builds.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# How long each step took, for the budget of CI.
step() { echo "== run-tests: ${SECONDS} s: $*"; }
step "building build/"
bash scripts/build.sh
pgdir=build/pg
trap 'bash scripts/pg-cluster.sh stop "$pgdir" || true' EXIT
# shellcheck disable=SC1090
. "$(bash scripts/pg-cluster.sh start "$pgdir")"
jobs=$(nproc 2>/dev/null || echo 2)
step "tests"
ctest --test-dir build --output-on-failure -j"$jobs" -LE bench
# Then each benchmark once, briefly, alone, with its figures shown.
step "benchmarks"
ctest --test-dir build --output-on-failure -V -L bench
step "building build-asan/"
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
werror=()
[ -n "${QUILLET_WERROR:-}" ] && werror=(-DQUILLET_WERROR="$QUILLET_WERROR")
cmake --preset sanitize "${werror[@]}" >/dev/null
cmake --build --preset sanitize-ci -j"$jobs"
step "sanitizer tests"
ctest --preset sanitize-ci -j"$jobs"
