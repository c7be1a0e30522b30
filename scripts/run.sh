#!/usr/bin/env bash
# Builds Velarune and starts it. Config.ini is kept beside the executable (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/velarune
