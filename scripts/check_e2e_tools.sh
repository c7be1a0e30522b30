#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The project configured with Xvfb hidden from PATH: with CI=true the configure must fail and
# name the missing tool; without CI it must succeed, say which tool is missing and leave the
# real-window checks out.
# Usage: scripts/check_e2e_tools.sh <source dir> <cmake> <C++ compiler> <ninja>
set -euo pipefail
fonte=$1 cmake=$2 cxx=$3 ninja=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Every program of the current PATH but Xvfb, in one folder that becomes the PATH.
mkdir "$tmp/bin"
IFS=: read -ra pastas <<<"$PATH"
for pasta in "${pastas[@]}"; do
  [ -d "$pasta" ] || continue
  for programa in "$pasta"/*; do
    nome=${programa##*/}
    [ "$nome" = Xvfb ] && continue
    [ -x "$programa" ] && [ ! -e "$tmp/bin/$nome" ] && ln -s "$programa" "$tmp/bin/$nome"
  done
done
[ ! -e "$tmp/bin/Xvfb" ] || { echo "Xvfb still in the PATH made for the test"; exit 1; }

# configura <build folder> <env arguments...>: the output goes to <build folder>.log.
configura() {
  local pasta=$1
  shift
  env "$@" "$cmake" -S "$fonte" -B "$pasta" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_MAKE_PROGRAM="$ninja" -DVELARUNE_BENCH=OFF >"$pasta.log" 2>&1
}

falha=0
if configura "$tmp/ci" PATH="$tmp/bin" CI=true; then
  echo "FAIL: with CI=true the configure passed without Xvfb"
  falha=1
elif ! grep -q "missing: Xvfb" "$tmp/ci.log"; then
  echo "FAIL: with CI=true the configure failed, but not for the missing Xvfb:"
  cat "$tmp/ci.log"
  falha=1
fi

if ! configura "$tmp/local" -u CI PATH="$tmp/bin"; then
  echo "FAIL: without CI the configure failed:"
  cat "$tmp/local.log"
  falha=1
elif ! grep -q "End-to-end checks left out: .*missing: Xvfb" "$tmp/local.log"; then
  echo "FAIL: without CI the configure did not say the checks are left out for Xvfb:"
  cat "$tmp/local.log"
  falha=1
elif (cd "$tmp/local" && "${cmake%/cmake}/ctest" -N) | grep -q ' e2e/'; then
  echo "FAIL: without Xvfb the real-window checks were still registered"
  falha=1
fi
[ "$falha" -eq 0 ] && echo "CI=true fails on a missing tool; without CI the checks are left out."
exit "$falha"
