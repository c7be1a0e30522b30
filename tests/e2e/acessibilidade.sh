#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A screen reader in a real X display: each pane is one text object under its name (a review
# of the window meets it once), and as the caret goes deep into a large file with accented
# letters the pane tells where it stands, in characters, and what was typed there.
source "$(dirname "$0")/lib/comum.bash" "$@"

pt="Arquivo em Português"
n=30000
# Game text in Windows-1252, an accented letter on every line (two bytes each in the editor).
/usr/bin/python3 - "$TRABALHO" "$n" <<'PY'
import sys
pasta, n = sys.argv[1], int(sys.argv[2])
def escreve(nome, modelo):
    linhas = [modelo.format(i) for i in range(n)]
    with open(f"{pasta}/{nome}", "wb") as f:
        f.write(("\r\n".join(linhas) + "\r\n").encode("cp1252"))
escreve("missao_EN.txt", "QUEST_{0}=The guard at the gate wants {0} gold coins.")
escreve("missao_SP.txt", "QUEST_{0}=El guardia de la puerta quiere {0} monedas de oro.")
escreve("missao_BR.txt", "QUEST_{0}=O guarda do portão quer {0} moedas de ouro; não há outra saída.")
PY

# What the pane tells assistive technology, as a screen reader hears it: one line a event,
# "kind|name|detail1|text".
/usr/bin/python3 - "$TRABALHO/eventos" >"$TRABALHO/ouvinte.log" 2>&1 <<'PY' &
import sys
import pyatspi
saida = open(sys.argv[1], "w", buffering=1)
def ouve(e):
    try:
        nome = e.source.name
    except Exception:
        nome = "?"
    dado = e.any_data if isinstance(e.any_data, str) else ""
    dado = dado.replace("\r", "\\r").replace("\n", "\\n")  # one event, one line
    saida.write(f"{e.type}|{nome}|{e.detail1}|{dado}\n")
for tipo in ("object:text-caret-moved", "object:text-changed:insert",
             "object:text-changed:delete"):
    pyatspi.Registry.registerEventListener(ouve, tipo)
saida.write("ouvindo\n")
pyatspi.Registry.start()
PY
OUVINTE=$!
trap 'rc=$?; kill $OUVINTE 2>/dev/null; (exit $rc); _encerra' EXIT
espera 30 "o ouvinte de eventos começar" grep -q "^ouvindo$" "$TRABALHO/eventos"

# ouviu REGEX: the pane has told an event reading like REGEX.
ouviu() { grep -E -q -- "$1" "$TRABALHO/eventos"; }

passo "abre o texto grande"
inicia_programa "$TRABALHO/missao_EN.txt"
espera_texto "$pt" "QUEST_29999=O guarda do portão" 30 >/dev/null

passo "cada painel é um só objeto de texto"
for nome in "$pt" "Arquivo em Inglês" "Arquivo em Espanhol" "Comparação"; do
  k=$(a11y dump | grep -c -F -- "|$nome|") || true
  [ "$k" = 1 ] || falha "$nome aparece $k vezes na árvore de acessibilidade"
done
a11y dump | grep -q -F -- "text|$pt|" || falha "$pt não é um texto"

# Characters of the Portuguese file up to the start of line L (0-based): every accented
# letter one character, every line break two.
ate_linha() {
  /usr/bin/python3 -c 'import sys
t = open(sys.argv[1], "rb").read().decode("cp1252").split("\r\n")
print(sum(len(x) + 2 for x in t[:int(sys.argv[2])]))' "$TRABALHO/missao_BR.txt" "$1"
}

# Where the strip's Portuguese line starts while it shows line L: after the English and the
# Spanish lines and their breaks.
na_faixa() {
  /usr/bin/python3 -c 'import sys
l = int(sys.argv[3])
linha = lambda p: open(p, "rb").read().decode("cp1252").split("\r\n")[l]
print(len(linha(sys.argv[1])) + 2 + len(linha(sys.argv[2])) + 2)' \
    "$TRABALHO/missao_EN.txt" "$TRABALHO/missao_SP.txt" "$1"
}

passo "Ctrl+End leva o cursor ao fim do arquivo"
clica_linha "$pt" 2
espera 10 "o cursor ser contado na linha 2" ouviu "^object:text-caret-moved\|$pt\|$(ate_linha 2)\|"
tecla ctrl+End
fim=$(ate_linha $n)
espera 10 "o cursor ser contado no fim ($fim)" ouviu "^object:text-caret-moved\|$pt\|$fim\|"
espera_cursor "$pt" "$n 0"

passo "sobe uma linha e digita"
tecla Up
antes=$(ate_linha $((n - 1)))
espera 10 "o cursor ser contado na linha $((n - 1)) ($antes)" \
  ouviu "^object:text-caret-moved\|$pt\|$antes\|"
digita "x"
espera 10 "o x ser contado onde foi digitado" \
  ouviu "^object:text-changed:insert\|$pt\|$antes\|x$"
espera 10 "o cursor ser contado depois do x" \
  ouviu "^object:text-caret-moved\|$pt\|$((antes + 1))\|"
espera_texto "$pt" $'QUEST_29998=O guarda do portão quer 29998 moedas de ouro; não há outra saída\.\r\nxQUEST_29999=' >/dev/null
read -r cursor inicio final resto < <(a11y selecao "$pt")
[ "$cursor" = $((antes + 1)) ] || falha "o cursor lido é $cursor, não $((antes + 1))"

passo "Backspace apaga o x"
tecla BackSpace
espera 10 "o x apagado ser contado" ouviu "^object:text-changed:delete\|$pt\|$antes\|x$"

# entre_eventos A B: the events told after the first one starting with A and before the first
# one after it starting with B.
entre_eventos() {
  A="$1" B="$2" awk 'f && index($0, ENVIRON["B"]) == 1 { exit } f { print }
    !f && index($0, ENVIRON["A"]) == 1 { f = 1 }' "$TRABALHO/eventos"
}

passo "digita de novo"
digita "z"
espera 10 "o z ser contado onde foi digitado" \
  ouviu "^object:text-changed:insert\|$pt\|$antes\|z$"

passo "a faixa sem o teclado não conta o que o programa muda nela"
# The strip's line is rewritten at every key, its caret put at the line's end: a screen reader
# follows the pane being typed in and reads the strip afresh when it gets there. Each key's
# notices are all sent before the next key is read: by the pane's notice of the z, the strip
# has sent whatever it sends for every key so far.
if grep -E -q "^object:text-(caret-moved|changed:insert|changed:delete)\|Comparação\|" \
  "$TRABALHO/eventos"; then
  falha "a faixa contou sem ter o teclado: $(grep -F "|Comparação|" "$TRABALHO/eventos" | head -n 3)"
fi
# Read meanwhile, its text is the current one.
espera_texto "Comparação" "zQUEST_29999=O guarda do portão" 10 >/dev/null

passo "a faixa conta o texto e o cursor ao receber o teclado"
# Once: what changed in its text while it had not the keyboard (the Portuguese line, now with
# the z), then its caret at the end of that line, where the last rewrite left it.
na_ponta=$(( $(na_faixa $((n - 1))) + 1 + $(/usr/bin/python3 -c 'import sys
print(len(open(sys.argv[1], "rb").read().decode("cp1252").split("\r\n")[int(sys.argv[2])]))' \
  "$TRABALHO/missao_BR.txt" $((n - 1))) ))
ja=$(wc -l <"$TRABALHO/eventos")
tecla ctrl+Tab
depois() { tail -n +"$((ja + 1))" "$TRABALHO/eventos"; }
espera 10 "o cursor da faixa ser contado ($na_ponta)" \
  sh -c 'tail -n +"$1" "$2" | grep -q -F -- "$3"' _ $((ja + 1)) "$TRABALHO/eventos" \
  "object:text-caret-moved|Comparação|$na_ponta|"
k=$(depois | grep -c "^object:text-changed:insert|Comparação|") || true
[ "$k" = 1 ] || falha "a faixa contou $k inserções ao receber o teclado"
IFS='|' read -r _ _ onde dado < <(depois | grep "^object:text-changed:insert|Comparação|")
[ "$onde" -le "$(na_faixa $((n - 1)))" ] && [[ "$dado" == *zQUEST_29999=* ]] ||
  falha "a faixa contou a inserção de \"$dado\" em $onde"
passo "ok"
