#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The editor adapter in src/ui/platform is the only code that speaks to QScintilla: no other
# source file may name its classes or headers, send it messages, listen to its notifications
# or reach the editor inside a Memo (editorBruto, EditorDoMemo and their headers, which are
# for the platform layer, the tests and the benchmarks). And the Memo header, with whatever
# it includes from the source tree, names no QScintilla header: a room that includes it sees
# a plain widget with the Memo's own operations, never the editor's API. Run by CTest (so by
# scripts/test.sh); prints every offending line.
#
#   scripts/check_editor_surface.sh [SRC-DIR]
set -euo pipefail

src=${1:-$(dirname "$0")/../src}
cd "$src"

excecoes=()

falhou=0

achados=$(grep -rnE 'Qsci|SendScintilla|\bSCI_|\bSCN_|editorBruto|EditorDoMemo|memobruto\.h|editordomemo\.h' \
  --include='*.cpp' --include='*.h' . |
  sed 's|^\./||' | grep -v '^ui/platform/' || true)
for e in ${excecoes[@]+"${excecoes[@]}"}; do
  achados=$(printf '%s\n' "$achados" | grep -v "^$e:" || true)
done
if [ -n "$achados" ]; then
  echo "Editor messages or QScintilla names outside src/ui/platform:" >&2
  printf '%s\n' "$achados" >&2
  falhou=1
fi

# The headers memo.h brings in from the source tree, itself included, each once.
vistos=()
pendentes=(ui/platform/memo.h)
while [ ${#pendentes[@]} -gt 0 ]; do
  h=${pendentes[0]}
  pendentes=("${pendentes[@]:1}")
  case " ${vistos[*]-} " in *" $h "*) continue ;; esac
  vistos+=("$h")
  [ -f "$h" ] || continue
  if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]Qsci/' "$h" >&2; then
    echo "$h includes a QScintilla header: every room including ui/platform/memo.h would see it" >&2
    falhou=1
  fi
  while IFS= read -r incluido; do
    pendentes+=("$incluido")
  done < <(sed -nE 's|^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*|\1|p' "$h")
done

if [ "$falhou" -ne 0 ]; then
  exit 1
fi
echo "ok: only src/ui/platform speaks to QScintilla, and memo.h shows none of it"
