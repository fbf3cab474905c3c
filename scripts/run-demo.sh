#!/usr/bin/env bash
# Builds the project, creates the embedded demo database (build/demo.db) when
# it is missing, and runs the main job on it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
db=build/demo.db
[ -f "$db" ] || ./build/tools/quillet-mkdb "$db" --demo
./build/tools/quillet-sql --db "$db" < scripts/demo-queries.sql
