#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Portuguese spelling in a real X display, with Debian's pt_BR dictionary: switched on in
# "Configurações", a misspelled word's context menu (a right click on it) offers the
# dictionary's correction; choosing it replaces the word, and Ctrl+S writes the line back in
# Windows-1252, the accented letters around it intact. A word being typed is underlined only
# once the caret leaves it. A word that also stands in the English line of the entry (a name the
# game keeps) is not underlined while "Aceitar palavras da linha em inglês" is on.
source "$(dirname "$0")/lib/comum.bash" "$@"

[ -f /usr/share/hunspell/pt_BR.dic ] || { echo "SKIP: hunspell-pt-br is not installed"; exit 0; }

printf 'Iron sword forged by hand\r\nShield\r\nOpen Steam now\r\n' >"$TRABALHO/loja_EN.txt"
printf 'Espadda de ferro forjada \xe0 m\xe3o\r\nEscudo\r\nAbrir o Steam agoora\r\n' \
  >"$TRABALHO/loja_BR.txt"
pt="Arquivo em Português"

passo "abre o texto e liga a ortografia"
inicia_programa "$TRABALHO/loja_EN.txt"
espera_texto "$pt" "Escudo" >/dev/null
menu "Configurações" "Verificar ortografia"
espera 10 "a opção ficar gravada" config_tem "VerificaOrtografia=1"

passo "a palavra errada sublinhada"
clica_linha "$pt" 0
read -r x y < <(a11y linha "$pt" 0) || falha "sem a linha 0"
# The red squiggle under "Espadda", read from the screen: the dictionary loads in the
# background (about a second) and the line is underlined once it is in.
# The pixels are read whole before they are searched: a grep -q that stops at the first red
# one would leave import writing into a closed pipe, and under pipefail its SIGPIPE would
# count as "no underline".
# sublinhado_visivel [LARGURA]: red in the strip of that width from the point x,y.
sublinhado_visivel() {
  local pixels
  pixels=$(import -window root -crop "${1:-70}x12+$((x - 2))+$((y - 1))" txt:- 2>/dev/null) ||
    return 1
  grep -Eq '#[C-F][0-9A-F]([0-9A-F]{2})?[0-5][0-9A-F]([0-9A-F]{2})?[0-5][0-9A-F]' <<<"$pixels"
}
espera 30 "o sublinhado aparecer" sublinhado_visivel

passo "menu de contexto da palavra: a primeira sugestão"
x=$((x + 6))
xdotool mousemove "$x" "$y"
espera 5 "o ponteiro chegar" sh -c "xdotool getmouselocation | grep -q '^x:$x y:$y '"
xdotool click 3
espera 5 "o menu abrir" popup_aberto
# The menu's entries are not in the accessibility tree; the first one is the dictionary's
# best suggestion ("Espada"), above "Adicionar ao dicionário", "Ignorar" and the editing ones.
tecla Down Return
sem_popup() { ! popup_aberto; }
espera 5 "o menu fechar" sem_popup
espera_texto "$pt" '^Espada de ferro forjada à mão' >/dev/null
sem_sublinhado() { ! sublinhado_visivel; }
espera 5 "o sublinhado sair da palavra corrigida" sem_sublinhado

passo "salva e confere os bytes"
clica_linha "$pt" 1
tecla ctrl+s
espera_arquivo "$TRABALHO/loja_BR.txt" \
  $'Espada de ferro forjada \xe0 m\xe3o\r\nEscudo\r\nAbrir o Steam agoora\r\n'
passo "a palavra digitada, sublinhada ao sair dela"
read -r x y < <(a11y linha "$pt" 1) || falha "sem a linha 1"
# "x" makes "Escudo" a misspelled word that the caret leaves: the check of the line that
# underlines it when "doorado" starts is the one that would underline "doorado" too.
tecla End
digita "x doorado"
espera_texto "$pt" $'\nEscudox doorado' >/dev/null
# colunas_vermelhas LARGURA: the screen columns with red in the strip from x,y, one a line.
colunas_vermelhas() {
  local pixels
  pixels=$(import -window root -crop "${1}x12+$((x - 2))+$((y - 1))" txt:- 2>/dev/null) ||
    return 1
  grep -E '#[C-F][0-9A-F]([0-9A-F]{2})?[0-5][0-9A-F]([0-9A-F]{2})?[0-5][0-9A-F]' \
    <<<"$pixels" | cut -d, -f1 | sort -nu
}
espera 5 "o sublinhado de Escudox" sublinhado_visivel 200
# One red run under "Escudox": a second one, after the blank, would be under "doorado".
colunas=$(colunas_vermelhas 200)
awk 'NR > 1 && $1 - ant > 3 { exit 1 } { ant = $1 }' <<<"$colunas" ||
  falha "a palavra ainda digitada já está sublinhada: colunas $(tr '\n' ' ' <<<"$colunas")"
tecla Home
deixada() {
  awk 'NR > 1 && $1 - ant > 3 { achou = 1 } { ant = $1 } END { exit !achou }' \
    <<<"$(colunas_vermelhas 200)"
}
espera 5 "o sublinhado da palavra deixada" deixada

passo "a palavra da linha em inglês não é sublinhada"
read -r x y < <(a11y linha "$pt" 2) || falha "sem a linha 2"
# corridas: how many red runs the line has ("Steam" and "agoora" are two words apart).
corridas() {
  awk 'NR == 1 || $1 - ant > 3 { n++ } { ant = $1 } END { print n + 0 }' \
    <<<"$(colunas_vermelhas 220)"
}
uma_corrida() { [ "$(corridas)" = 1 ]; }
duas_corridas() { [ "$(corridas)" = 2 ]; }
# The line is checked: "agoora" is underlined; "Steam", in the English line, is not.
espera 5 "o sublinhado de agoora" uma_corrida
menu "Configurações" "Aceitar palavras da linha em inglês"
espera 10 "a opção ficar gravada" config_tem "OrtografiaAceitaIngles=0"
espera 5 "Steam sublinhado sem a opção" duas_corridas
passo "ok"
