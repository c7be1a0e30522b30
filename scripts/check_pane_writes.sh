#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A pane's whole text is written by the pane (src/ui/panes: load, close, rewrite, a text of no
# file) or inside the editor adapter (src/ui/platform), never by a room reaching into the
# pane's Memo: the pane keeps its modified flag and its save point, and raises the signals the
# coordinator and the other rooms follow. So no other source file assigns, refills, loads or
# empties a Memo: the Memo-only calls (assignText, assignUtf8, refill, refillUtf8, clearLines,
# loadFromFile) are refused whatever they are called on, and the editing slots that replace
# everything (setText, clear) when they are called on a Memo (a pane's mmoArq(), or a variable
# declared Memo* in the same file). The strip, the coordinator's own Memo, is no pane's: calls
# on it are left alone. Run by CTest; prints every offending line.
#
#   scripts/check_pane_writes.sh [SRC-DIR]
#   scripts/check_pane_writes.sh --self-test   (the check must catch a planted violation)
set -euo pipefail

if [ "${1-}" = "--self-test" ]; then
  este=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  mkdir -p "$tmp/ui/tools" "$tmp/ui/panes" "$tmp/ui/sync"
  cat >"$tmp/ui/tools/plantado.cpp" <<'EOF'
void a(PainelIdioma* p) { p->mmoArq()->assignUtf8(QByteArray("x")); }
void b(PainelIdioma* p) {
    Memo* const alvo = p->mmoArq();
    alvo->clear();
}
void c(PainelIdioma* p) { p->mmoArq() -> setText(QString()); }
void d(QLabel* l) { l->setText(QString()); l->clear(); }
EOF
  cat >"$tmp/ui/panes/painel.cpp" <<'EOF'
void e() { m_mmoArq->clearLines(); m_mmoArq->assignUtf8(texto); }
EOF
  cat >"$tmp/ui/sync/faixa.cpp" <<'EOF'
void f() { m_mmoComparacao->clearLines(); }
EOF
  if saida=$("$este" "$tmp" 2>&1); then
    echo "self-test: a planted whole-text write went through" >&2
    exit 1
  fi
  for esperada in 'plantado.cpp:1:' 'plantado.cpp:4:' 'plantado.cpp:6:'; do
    if ! grep -q "$esperada" <<<"$saida"; then
      echo "self-test: the planted write at $esperada was not reported:" >&2
      printf '%s\n' "$saida" >&2
      exit 1
    fi
  done
  for fora in 'plantado.cpp:7:' 'painel.cpp' 'faixa.cpp'; do
    if grep -q "$fora" <<<"$saida"; then
      echo "self-test: $fora was reported, yet it writes no pane:" >&2
      printf '%s\n' "$saida" >&2
      exit 1
    fi
  done
  echo "ok: the check reports a pane's memo written from a room, and only that"
  exit 0
fi

src=${1:-$(dirname "$0")/../src}
cd "$src"

# Memos that are no pane's.
naoPaineis='m_mmoComparacao|mmoComparacao\(\)'

achados=""
while IFS= read -r arq; do
  case "$arq" in ui/panes/* | ui/platform/*) continue ;; esac
  # The file's Memo variables, so that a generic slot called on one of them is seen.
  vars=$(grep -oE '\bMemo[[:space:]]*\*[[:space:]]*(const[[:space:]]+)?[A-Za-z_][A-Za-z0-9_]*' "$arq" |
    sed -E 's/.*[*[:space:]]([A-Za-z_][A-Za-z0-9_]*)$/\1/' | sort -u | paste -sd'|' || true)
  receptor='mmoArq\(\)'
  [ -n "$vars" ] && receptor="$receptor|\\b($vars)"
  linhas=$(grep -nE "\\b(assignText|assignUtf8|refill|refillUtf8|clearLines|loadFromFile)[[:space:]]*\\(|($receptor)[[:space:]]*(->|\\.)[[:space:]]*(setText|clear)[[:space:]]*\\(" "$arq" |
    grep -vE "($naoPaineis)[[:space:]]*(->|\\.)" || true)
  if [ -n "$linhas" ]; then
    achados+=$(printf '%s\n' "$linhas" | sed "s|^|$arq:|")$'\n'
  fi
done < <(grep -rlE 'assignText|assignUtf8|refill|clearLines|loadFromFile|setText|clear' \
  --include='*.cpp' --include='*.h' . | sed 's|^\./||' | sort)

if [ -n "$achados" ]; then
  echo "A pane's whole text written outside src/ui/panes and src/ui/platform (go through the pane):" >&2
  printf '%s' "$achados" >&2
  exit 1
fi
echo "ok: only the panes and the editor adapter write a pane's whole text"
