#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The editor adapter in src/ui/platform is the only code that speaks to QScintilla: no other
# source file may name its classes or headers, send it messages or listen to its
# notifications. Run by CTest (so by scripts/test.sh); prints every offending line.
#
#   scripts/check_editor_surface.sh [SRC-DIR]
set -euo pipefail

src=${1:-$(dirname "$0")/../src}
cd "$src"

excecoes=()

achados=$(grep -rnE 'Qsci|SendScintilla|\bSCI_|\bSCN_' --include='*.cpp' --include='*.h' . |
  sed 's|^\./||' | grep -v '^ui/platform/' || true)
for e in ${excecoes[@]+"${excecoes[@]}"}; do
  achados=$(printf '%s\n' "$achados" | grep -v "^$e:" || true)
done
if [ -n "$achados" ]; then
  echo "Editor messages or QScintilla names outside src/ui/platform:" >&2
  printf '%s\n' "$achados" >&2
  exit 1
fi
echo "ok: only src/ui/platform speaks to QScintilla"
