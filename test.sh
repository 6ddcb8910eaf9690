#!/usr/bin/env bash
# Builds Quirelle (installing what is missing) and runs every test, windows offscreen.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
