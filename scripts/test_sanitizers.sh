#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole project (core, ui, tests) with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan and runs its tests there. Any sanitizer report fails the test that made it.
# The real-window checks (e2e/) and the benchmarks are left out: they time things, and the
# sanitizers make everything several times slower.
# Usage: scripts/test_sanitizers.sh [extra ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build=build-asan

san="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
# Debug with -O1: full stacks, and about twice as fast as -O0 under the sanitizers.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELARUNE_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-O1 $san" \
  -DCMAKE_EXE_LINKER_FLAGS="$san" -DCMAKE_SHARED_LINKER_FLAGS="$san" >/dev/null
cmake --build "$build" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
# allocator_may_return_null: the editor is tested running out of memory (under an address-space
# limit) and must survive it through std::bad_alloc; by default ASan ends the process instead.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
# Leak reports of third-party code, each explained in the file.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$build"
ctest --output-on-failure -j"$(nproc)" -E '^e2e/' "$@"
