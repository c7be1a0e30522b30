#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (fuzz/, with clang) into build-fuzz and runs each for a bounded
# time. Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
# (JOBS: the build's parallel jobs, all processors unless set.)
# Each target starts from its committed seeds (fuzz/corpus/<target>) and keeps what it learns
# in build-fuzz/corpus/<target>; a crash or a broken property is written to
# build-fuzz/artifacts/<target>/ and makes the script exit non-zero once every target has run.
set -euo pipefail
cd "$(dirname "$0")/.."
segundos="${1:-60}"
shift || true

build=build-fuzz
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"

# Longest input per target: enough for the structures each one reads, short enough that the
# time goes into many inputs (the line sort collates every line, so it gets the least).
declare -A max_len=(
  [fuzz_arquivopainel]=4096 [fuzz_inifile]=4096 [fuzz_oblivion]=2048 [fuzz_nwn]=2048
  [fuzz_ordenacao]=1024 [fuzz_infoversao]=16384 [fuzz_procura]=1024 [fuzz_companheiros]=512
  [fuzz_strtoint]=64 [fuzz_marcadores]=512 [fuzz_palavras]=512 [fuzz_tmx]=8192
  [fuzz_listapessoal]=2048 [fuzz_codificacao]=4096
)
# The settings target runs a few hundred inputs a second (a file written and read back each
# time): it starts at full length rather than growing its inputs slowly from the short seeds.
declare -A extra=([fuzz_inifile]="-len_control=0")
if [ $# -gt 0 ]; then
  alvos=("$@")
else
  alvos=()
  for f in fuzz/fuzz_*.cpp; do alvos+=("$(basename "$f" .cpp)"); done
fi

# The settings target writes a file per input: keep it in memory where possible.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR="${TMPDIR:-/dev/shm}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
falhas=()
for alvo in "${alvos[@]}"; do
  corpus="$build/corpus/$alvo"
  artefatos="$build/artifacts/$alvo"
  mkdir -p "$corpus" "$artefatos"
  echo "== $alvo: ${segundos}s, max_len ${max_len[$alvo]:-4096}"
  if ! "$build/$alvo" -max_total_time="$segundos" -max_len="${max_len[$alvo]:-4096}" \
       -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 ${extra[$alvo]:-} \
       -artifact_prefix="$artefatos/" "$corpus" "fuzz/corpus/$alvo" \
       >"$build/$alvo.log" 2>&1; then
    falhas+=("$alvo")
    echo "!! $alvo found a failure: see $build/$alvo.log and $artefatos/"
    grep -E 'property broken|ERROR:|SUMMARY:' "$build/$alvo.log" | head -5 || true
  else
    grep -E '^stat::number_of_executed_units|^Done' "$build/$alvo.log" | head -2 || true
  fi
done

if [ ${#falhas[@]} -gt 0 ]; then
  echo "Findings in: ${falhas[*]}"
  exit 1
fi
echo "No findings."
