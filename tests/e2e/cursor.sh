#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# In a real X display, on a real game's translation (wesnoth, three languages): Ctrl+G to an
# entry far down brings it to the middle of the panes, with the strip showing it; find and F3
# move the strip to the found entry; Shift+F1 opens the manual in a window of the program;
# opening another text's English file asks whether its Portuguese companion takes the place of
# the Portuguese file open.
source "$(dirname "$0")/lib/comum.bash" "$@"

dados="$(dirname "$0")/../data/jogos"
for l in EN SP BR; do cp "$dados/wesnoth_$l.txt" "$TRABALHO/jogo_$l.txt"; done
# Another game's text, English and Portuguese only.
for l in EN BR; do cp "$dados/freeciv_$l.txt" "$TRABALHO/outro_$l.txt"; done
en="Arquivo em Inglês" pt="Arquivo em Português"
# linha L N: line N (1-based) of the game's file in language L, in UTF-8.
linha() { sed -n "${2}p" "$TRABALHO/jogo_$1.txt" | iconv -f cp1252 -t utf-8 | tr -d '\r'; }
# The one entry of the file holding these words (1505, 1-based).
alvo=$(iconv -f cp1252 -t utf-8 "$TRABALHO/jogo_BR.txt" | grep -n "esquivando-se daqueles" | cut -d: -f1)
[ "$(printf '%s\n' "$alvo" | wc -l)" -eq 1 ] && [ "$alvo" -gt 1000 ] ||
  falha "o texto procurado não está numa só linha lá embaixo: $alvo"

# no_meio EDITOR N: line N (1-based) of the editor is drawn in the middle third of it.
no_meio() {
  local x y ex ey ew eh
  read -r x y < <(a11y linha "$1" "$(($2 - 1))") || return 1
  read -r ex ey ew eh < <(a11y extents "$1") || return 1
  [ "$y" -gt $((ey + eh / 3)) ] && [ "$y" -lt $((ey + eh * 2 / 3)) ]
}
# faixa_mostra N: the strip's English line is the entry N of the English file (its blanks at
# the ends shown or not).
faixa_mostra() {
  local t
  t=$(linha EN "$1" | sed 's/^ *//; s/ *$//')
  espera_texto "Comparação" "^ *$(literal "$t") *\r\n" 10 >/dev/null
}

passo "abre os três arquivos"
inicia_programa "$TRABALHO/jogo_EN.txt" "$TRABALHO/jogo_SP.txt" "$TRABALHO/jogo_BR.txt"
espera_texto "$pt" "^$(literal "$(linha BR 1)")\r\n" 15 >/dev/null
faixa_mostra 1

passo "Alt+3, Ctrl+G $alvo: a linha no meio dos painéis, a faixa com ela"
tecla alt+3
tecla ctrl+g
espera_janela '^Ir para a linha$' >/dev/null
tecla ctrl+a
digita "$alvo"
tecla Return
espera_sem_janela '^Ir para a linha$'
faixa_mostra "$alvo"
espera 10 "a linha $alvo no meio do painel português" no_meio "$pt" "$alvo"
no_meio "$en" "$alvo" || falha "a linha $alvo não está no meio do painel inglês"
import -window root "$TRABALHO/ir_para_linha.png"

passo "de volta ao início; Ctrl+F acha a linha e a faixa vai junto"
tecla ctrl+g
espera_janela '^Ir para a linha$' >/dev/null
tecla ctrl+a
digita "1"
tecla Return
espera_sem_janela '^Ir para a linha$'
faixa_mostra 1
tecla ctrl+f
espera_janela '^Procurar$' >/dev/null
digita "esquivando-se daqueles"
tecla Return
faixa_mostra "$alvo"
tecla Escape
espera_sem_janela '^Procurar$'

passo "F3 repete a busca e move a faixa"
ativa_janela
tecla alt+3
tecla ctrl+Home
no_inicio() { [ "$(a11y cursor "$pt")" = "0 0" ]; }
espera 10 "o cursor no início" no_inicio
# Ctrl+Home moves the caret; the strip follows the Portuguese pane's caret.
faixa_mostra 1
tecla F3
faixa_mostra "$alvo"
espera 10 "a linha achada no meio do painel" no_meio "$pt" "$alvo"
import -window root "$TRABALHO/f3.png"

passo "Shift+F1 abre o manual"
tecla shift+F1
espera_janela '^Manual do Velarune$' >/dev/null
espera_texto "Texto do manual" "Velarune — ajuda para tradutores" >/dev/null
import -window root "$TRABALHO/manual.png"
tecla Escape
espera_sem_janela '^Manual do Velarune$'

passo "outro texto em inglês: o português dele entra no lugar, se o tradutor quiser"
ativa_janela
tecla ctrl+alt+i
dialogo_arquivo '^Abrir arquivo em Inglês \(_EN\)$' "$TRABALHO/outro_EN.txt"
a11y achar label "^O painel em Português tem outro arquivo:" 15 >/dev/null ||
  falha "sem a pergunta do companheiro; rótulos: $(a11y labels | tr '\n' '|')"
import -window root "$TRABALHO/companheiro.png"
responde_pergunta '^Velarune$' '^&?Sim$'
espera 15 "o português do outro texto" cabecalho_e "$pt" "$TRABALHO/outro_BR.txt"
cabecalho_e "$en" "$TRABALHO/outro_EN.txt" || falha "o inglês não é o do outro texto"
# No Spanish companion: the Spanish pane keeps its file, unasked.
cabecalho_e "Arquivo em Espanhol" "$TRABALHO/jogo_SP.txt" || falha "o espanhol mudou"
faixa_mostra_de() {
  local t
  t=$(sed -n 1p "$TRABALHO/outro_EN.txt" | iconv -f cp1252 -t utf-8 | tr -d '\r' | sed 's/^ *//; s/ *$//')
  espera_texto "Comparação" "^ *$(literal "$t") *\r\n" 10 >/dev/null
}
faixa_mostra_de
cp "$TRABALHO"/*.png "${VELARUNE_E2E_FOTOS:-$TRABALHO}/" 2>/dev/null || true
passo ok
