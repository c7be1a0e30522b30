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
# The real-window checks share the machine's two cores with a display, a window manager and
# the accessibility buses; a check whose display or bus did not come up in time gets one more
# try. A failure that repeats still fails the run.
ctest --output-on-failure -j2 -L e2e --repeat until-pass:2 "$@" || status=$?
exit "$status"
