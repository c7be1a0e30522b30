#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The editor adapter is the only code that speaks to QScintilla: the Memo (memo.h, memo.cpp and
# its memo_*.cpp parts), the editor inside it (editordomemo.h, memobruto.h), that editor's
# accessibility (editoracessivel.*) and the translation of its context menu (traducaoeditor.*),
# all in src/ui/platform. No other source file, in the platform layer or anywhere else, may
# name QScintilla's classes or headers, send it messages, listen to its notifications or reach
# the editor inside a Memo (editorBruto, EditorDoMemo and their headers, which are for the
# adapter, the tests and the benchmarks). And the Memo header, with whatever it includes from
# the source tree, names no QScintilla header: a room that includes it sees a plain widget with
# the Memo's own operations, never the editor's API. Run by CTest (so by scripts/test.sh);
# prints every offending line.
#
#   scripts/check_editor_surface.sh [SRC-DIR]
#   scripts/check_editor_surface.sh --self-test   (the check must catch planted violations)
set -euo pipefail

if [ "${1-}" = "--self-test" ]; then
  este=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  mkdir -p "$tmp/ui/platform" "$tmp/ui/tools"
  printf '#include <QString>\nclass Memo {};\n' >"$tmp/ui/platform/memo.h"
  printf 'void a() { m_ed->SendScintilla(QsciScintillaBase::SCI_GETLENGTH); }\n' \
    >"$tmp/ui/platform/memo_partes.cpp"
  printf '#include <Qsci/qsciscintilla.h>\n' >"$tmp/ui/platform/editoracessivel.cpp"
  printf '#include <Qsci/qsciscintilla.h>\n' >"$tmp/ui/platform/aparencia.cpp"
  printf 'void b(Memo& m) { editorBruto(m).SendScintilla(SCI_SETSEL, 0, 1); }\n' \
    >"$tmp/ui/tools/busca.cpp"
  if saida=$("$este" "$tmp" 2>&1); then
    echo "self-test: planted QScintilla names went through" >&2
    exit 1
  fi
  for esperada in 'ui/platform/aparencia.cpp:1:' 'ui/tools/busca.cpp:1:'; do
    if ! grep -q "$esperada" <<<"$saida"; then
      echo "self-test: $esperada was not reported:" >&2
      printf '%s\n' "$saida" >&2
      exit 1
    fi
  done
  for fora in 'memo_partes.cpp' 'editoracessivel.cpp'; do
    if grep -q "$fora" <<<"$saida"; then
      echo "self-test: $fora, a file of the adapter, was reported:" >&2
      printf '%s\n' "$saida" >&2
      exit 1
    fi
  done
  printf '#include <Qsci/qsciscintilla.h>\n' >>"$tmp/ui/platform/memo.h"
  rm "$tmp/ui/platform/aparencia.cpp" "$tmp/ui/tools/busca.cpp"
  if "$este" "$tmp" >/dev/null 2>&1; then
    echo "self-test: memo.h including a QScintilla header went through" >&2
    exit 1
  fi
  echo "ok: the check reports QScintilla named outside the adapter, and only that"
  exit 0
fi

src=${1:-$(dirname "$0")/../src}
cd "$src"

# The adapter's own files.
adaptador='^ui/platform/(memo|memo_[a-z0-9_]+|editordomemo|memobruto|editoracessivel|traducaoeditor)\.(h|cpp):'

excecoes=()

falhou=0

achados=$(grep -rnE 'Qsci|SendScintilla|\bSCI_|\bSCN_|editorBruto|EditorDoMemo|memobruto\.h|editordomemo\.h' \
  --include='*.cpp' --include='*.h' . |
  sed 's|^\./||' | grep -vE "$adaptador" || true)
for e in ${excecoes[@]+"${excecoes[@]}"}; do
  achados=$(printf '%s\n' "$achados" | grep -v "^$e:" || true)
done
if [ -n "$achados" ]; then
  echo "Editor messages or QScintilla names outside the editor adapter:" >&2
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
echo "ok: only the editor adapter speaks to QScintilla, and memo.h shows none of it"
