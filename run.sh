#!/usr/bin/env bash
# Builds Quirelle (installing what is missing) and starts the main program.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
exec build/bin/quirelle "$@"
