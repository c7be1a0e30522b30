#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velarune and runs the whole test suite. Every unit and window test fails on its first
# failure: a test that needs a second try to pass has a cause to find, not to hide.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
cd build
status=0
ctest --output-on-failure -j2 -LE e2e "$@" || status=$?
# The real-window checks, each on a display and accessibility buses of its own, fail on their
# first failure too.
ctest --output-on-failure -j2 -L e2e "$@" || status=$?
exit "$status"
