#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velarune and starts it. Config.ini is kept beside the executable (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/velarune
