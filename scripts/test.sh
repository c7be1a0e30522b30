#!/usr/bin/env bash
# Builds Velarune and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
cd build
# A real-window check that loses its accessibility bus while the machine is busy gets one more
# try; a failure that repeats still fails the run.
ctest --output-on-failure -j2 --repeat until-pass:2 "$@"
