#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in the environment's locale
# and once more in Spanish, the locale the program's users run, so no locale-dependent parse goes
# unseen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure -j"$(nproc)"
LANG=es_ES.UTF-8 LC_ALL=es_ES.UTF-8 ctest --output-on-failure -j"$(nproc)"
