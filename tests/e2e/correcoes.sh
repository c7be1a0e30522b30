#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole-file rewrites in a real X display, each checked byte for byte in the saved files: the
# Oblivion fix ("&Oblivion > &Corrigir formatação") with its default column widths, the
# substitution bar (Ctrl+F11), the three layouts (Ctrl+F1, F2, F3), a pane's sort button, a
# pane's close button, and the NwN fix ("NwN > &Corrigir formatação").
source "$(dirname "$0")/lib/comum.bash" "$@"

en="Arquivo em Inglês" es="Arquivo em Espanhol" pt="Arquivo em Português"

# mostra_paineis "EN ES PT": which pane editors are on the screen (1 shown, 0 hidden).
mostra_paineis() {
  local fim=$((SECONDS + 10)) r
  while :; do
    r=""
    for p in "$en" "$es" "$pt"; do
      if a11y extents "$p" text >/dev/null 2>&1; then r+="1 "; else r+="0 "; fi
    done
    [ "$r" = "$1 " ] && return 0
    [ $SECONDS -lt $fim ] || falha "painéis visíveis: esperava $1, há $r"
    sleep 0.1
  done
}
altura() { a11y extents "$1" text | cut -d' ' -f4; }
topo() { a11y extents "$1" text | cut -d' ' -f2; }

# --- Oblivion ----------------------------------------------------------------------------------
# Entry lines of an Oblivion text; the Portuguese one ends without a line break.
obl_en=$'FULL\tWEAP01\tLongsword01\t0\tLongsword\r\nFULL\tA\t1\tBow\r\nno capital letter here\r\n'
obl_br=$'  xx FULL\tARMA01   Espada01\t0\tEspada longa  \r\n\r\nFULL ARMA\tX7\t3\tArco\r\n \t \r\n'
obl_br+=$'DESC\tFULL\tA1\t5\tEspada curta\r\nFULL\tARMA\t12\tArco\r\nFULL\tARMA\tE\t0\tx'
# Fields one tab apart, the second padded with tabs to column 24; every line ends in CR LF.
obl_en_certo=$'FULL\tWEAP01\t\t\tLongsword01\t0\tLongsword\r\nFULL\tA\t\t\t1\tBow\r\n\t\t\t\t\t\r\n'
obl_br_certo=$'FULL\tARMA01\t\t\tEspada01\t0\tEspada longa\r\n\r\nFULL ARMA\tX7\t\t\t3\tArco\r\n\r\n'
obl_br_certo+=$'FULL\tA1\t\t\t5\tEspada curta\r\nFULL\tARMA\t\t\t12\t\tArco\r\nFULL\tARMA\t\t\t\tE\t0\tx\r\n'
printf '%s' "$obl_en" >"$TRABALHO/armas_EN.txt"
printf '%s' "$obl_br" >"$TRABALHO/armas_BR.txt"

passo "Oblivion: corrigir formatação"
inicia_programa "$TRABALHO/armas_EN.txt"
espera_texto "$pt" 'Arco' >/dev/null
menu Oblivion "Corrigir formatação"
espera_texto "$pt" '^FULL\tARMA01\t\t\tEspada01' >/dev/null
espera_texto "$en" '^FULL\tWEAP01\t\t\tLongsword01' >/dev/null
tecla ctrl+alt+s
espera_arquivo "$TRABALHO/armas_EN.txt" "$obl_en_certo"
espera_arquivo "$TRABALHO/armas_BR.txt" "$obl_br_certo"

passo "barra de substituição (Ctrl+F11)"
faixa_antes=$(topo "Comparação")
tecla ctrl+F11
espera_texto "Palavra original" '^24$' >/dev/null # the fix's default widths stay in the boxes
espera_texto "Nova palavra" '^8$' >/dev/null
[ $(($(topo "Comparação") + 25)) -eq "$faixa_antes" ] || falha "a faixa não subiu 25 pixels"
clica_em "Palavra original"
tecla ctrl+a
digita "Espada"
clica_em "Nova palavra"
tecla ctrl+a
digita "Sabre"
clica_em "Substituir" "push button"
# The bar tells how many it replaced.
a11y achar label "^$(grep -o Espada <<<"$obl_br_certo" | wc -l) ocorrências substituídas\.$" 10 \
  >/dev/null || falha "a substituição não disse quantas trocou; rótulos: $(a11y labels | tr '\n' '|')"
responde_pergunta '^Substituir$' '^&?OK$'
espera_sem_janela '^Substituir$'
espera_texto "$pt" '^FULL\tARMA01\t\t\tSabre01\t0\tSabre longa' >/dev/null
tecla ctrl+alt+s
espera_arquivo "$TRABALHO/armas_BR.txt" "${obl_br_certo//Espada/Sabre}"
confere_arquivo "$TRABALHO/armas_EN.txt" "$obl_en_certo"
tecla ctrl+F11
[ "$(topo "Comparação")" -eq "$faixa_antes" ] || falha "a faixa não voltou ao lugar"
a11y extents "Palavra original" >/dev/null 2>&1 && falha "a barra continua à vista"

passo "áreas de trabalho (Ctrl+F1, F2, F3)"
h3=$(altura "$en")
tecla ctrl+F1
mostra_paineis "1 0 0"
h1=$(altura "$en")
config_tem "NumAreasTrabalho=1" || falha "NumAreasTrabalho=1 não foi gravado"
tecla ctrl+F2
mostra_paineis "1 0 1"
h2=$(altura "$en")
config_tem "NumAreasTrabalho=2" || falha "NumAreasTrabalho=2 não foi gravado"
tecla ctrl+F3
mostra_paineis "1 1 1"
config_tem "NumAreasTrabalho=3" || falha "NumAreasTrabalho=3 não foi gravado"
[ "$h1" -gt "$h2" ] && [ "$h2" -gt "$h3" ] || falha "alturas do painel em inglês: 1=$h1 2=$h2 3=$h3"
[ "$(altura "$en")" -eq "$h3" ] || falha "três painéis de novo, mas a altura mudou"
# A loaded pane keeps its path through the layouts.
[ "$(a11y header "$pt")" = "$TRABALHO/armas_BR.txt" ] || falha "o painel em português perdeu o nome"

# --- Sort and NwN -----------------------------------------------------------------------------
nwn_br=$'Cabe\xe7alho\r\n1: Texto\r\n7: Bom dia,\r\n   viajante.\r\n\r\n5 : Adeus.\r\n6: Ouro\r\n'
nwn_br_certo=$'1: Cabe\xe7alho{\\n}Texto\r\n5: Adeus.\r\n6: Ouro\r\n7: Bom dia,{\\n}viajante.\r\n'
ord_en=$'delta\r\nBravo\r\nalfa\r\nCharlie'
printf '%s' "$nwn_br" >"$TRABALHO/falas_BR.txt"
printf '%s' "$ord_en" >"$TRABALHO/falas_EN.txt"

passo "abre em português (Ctrl+Alt+P)"
tecla ctrl+alt+f
espera_texto "$pt" '^$' >/dev/null
tecla ctrl+alt+p
dialogo_arquivo '^Abrir arquivo em Português \(_BR\)$' "$TRABALHO/falas_BR.txt"
espera_texto "$pt" '^Cabeçalho\r\n1: Texto' >/dev/null
espera_texto "$en" '^delta\r\nBravo' >/dev/null # the English companion came along

passo "ordena o painel em inglês, salva (Ctrl+S) e fecha"
read -r x y < <(a11y botao "$en" "Ordena o arquivo") || falha "sem o botão de ordenar"
clica_xy "$x" "$y"
espera_texto "$en" '^alfa\r\nBravo\r\nCharlie\r\ndelta\r\n$' >/dev/null
clica_linha "$en" 0
tecla ctrl+s
espera_arquivo "$TRABALHO/falas_EN.txt" $'alfa\r\nBravo\r\nCharlie\r\ndelta\r\n'
read -r x y < <(a11y botao "$en" "Fecha o arquivo") || falha "sem o botão de fechar"
clica_xy "$x" "$y"
espera_texto "$en" '^$' >/dev/null
[ "$(a11y header "$en")" = "$en" ] || falha "o painel fechado não voltou a 'Arquivo em Inglês'"

passo "NwN: corrigir formatação"
menu NwN "Corrigir formatação"
espera_texto "$pt" '^1: Cabeçalho\{\\n\}Texto\r\n5: Adeus\.\r\n6: Ouro\r\n7: Bom dia,\{\\n\}viajante\.\r\n$' >/dev/null
tecla ctrl+alt+s
espera_arquivo "$TRABALHO/falas_BR.txt" "$nwn_br_certo"
# The closed English pane was not written again.
confere_arquivo "$TRABALHO/falas_EN.txt" $'alfa\r\nBravo\r\nCharlie\r\ndelta\r\n'
menu Arquivo Sair
espera_fim
passo ok
