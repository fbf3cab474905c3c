#!/usr/bin/env bash
# Installs what the build needs (Debian packages, by name) and configures the
# build in build/; builds nothing (scripts/build.sh builds). Safe to run again.
# QUILLET_WERROR=ON in the environment makes every warning an error, and
# QUILLET_DEBUG_INFO=OFF compiles without debug information (both set by CI).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

packages=(cmake g++ make pkg-config libsqlite3-dev libssl-dev
          libgtest-dev libgmock-dev libbenchmark-dev libjpeg62-turbo-dev
          libcairo2-dev fonts-dejavu-core ccache qt6-base-dev
          libpoppler-qt6-dev libcurl4-openssl-dev libxml2-dev
          postgresql libpq-dev sqlite3 clang-tidy zbar-tools)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Instalando pacotes: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# ccache keeps compiled units between builds (CI runs on a fresh clone).
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLET_BENCH=ON)
command -v ccache >/dev/null &&
  options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
[ -n "${QUILLET_WERROR:-}" ] && options+=(-DQUILLET_WERROR="$QUILLET_WERROR")
options+=(-DQUILLET_DEBUG_INFO="${QUILLET_DEBUG_INFO:-ON}")
cmake -S . -B build "${options[@]}" >/dev/null
