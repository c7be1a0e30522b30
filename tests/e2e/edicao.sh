#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Translating in a real X display: moving through the Portuguese pane with the keyboard and the
# mouse brings the English and Spanish panes and the comparison strip along; what is typed in
# the pane or in the strip's Portuguese line reaches the Portuguese file with Ctrl+S; find
# (Ctrl+F, F3) and replace all (Ctrl+R) work in the pane that has the focus.
source "$(dirname "$0")/lib/comum.bash" "$@"

n=30
en="" sp="" br=""
for ((i = 0; i < n; i++)); do
  en+=$(printf 'Guard %02d: Halt, traveller.' "$i")$'\r\n'
  sp+=$(printf 'Guardia %02d: Alto, viajero.' "$i")$'\r\n'
  br+=$(printf 'Guarda %02d: Alto, viajante.' "$i")$'\r\n'
done
printf '%s' "$en" >"$TRABALHO/portao_EN.txt"
printf '%s' "$sp" >"$TRABALHO/portao_SP.txt"
printf '%s' "$br" >"$TRABALHO/portao_BR.txt"
pt="Arquivo em Português"

# faixa N: the strip holds line N of the three files.
faixa() {
  local k
  k=$(printf '%02d' "$1")
  espera_texto "Comparação" "^Guard $k: Halt, traveller\.\r\nGuardia $k: Alto, viajero\.\r\n$2" >/dev/null
}

# seguem N: the English and Spanish panes have their caret at the end of line N, the end of
# the line they select.
seguem() {
  espera_cursor "Arquivo em Inglês" "$1 26"
  espera_cursor "Arquivo em Espanhol" "$1 26"
}

# rotulos EN ES PT: the three line labels read so.
rotulos() {
  local fim=$((SECONDS + 10)) r
  while :; do
    r=$(a11y labels | grep -E '^(Ln|Linha):' | tr '\n' '|')
    [ "$r" = "$1|$2|$3|" ] && return 0
    [ $SECONDS -lt $fim ] || falha "rótulos de linha: esperava $1|$2|$3|, há $r"
    sleep 0.1
  done
}

passo "abre o texto"
inicia_programa "$TRABALHO/portao_EN.txt"
espera_texto "$pt" "Guarda 29" >/dev/null
faixa 0 'Guarda 00: Alto, viajante\.'

passo "clique na linha 3 do painel em português"
clica_linha "$pt" 3
faixa 3 'Guarda 03: Alto, viajante\.'
seguem 3
rotulos "Linha: 4" "Linha: 4" "Ln: 4 Cl: 0"

passo "seta para baixo"
tecla Down
faixa 4 'Guarda 04: Alto, viajante\.'
seguem 4
rotulos "Linha: 5" "Linha: 5" "Ln: 5 Cl: 0"

passo "digita no painel em português (Tab entra no texto)"
digita "Ei!"
tecla Tab
faixa 4 'Ei!\tGuarda 04: Alto, viajante\.'
espera 10 "Modificado aparecer" com_rotulo '^Modificado$'
rotulos "Ln: 5" "Ln: 5" "Ln: 5 Cl: 4"

passo "clique na linha 7, edição na faixa"
clica_linha "$pt" 7
faixa 7 'Guarda 07: Alto, viajante\.'
seguem 7
clica_linha "Comparação" 2
tecla End
digita " (editado)"
espera_texto "$pt" 'Guarda 06: Alto, viajante\.\r\nGuarda 07: Alto, viajante\. \(editado\)\r\nGuarda 08' >/dev/null
# Ctrl+S from the strip's Portuguese line saves the Portuguese pane.
tecla ctrl+s
esperado=${br/Guarda 04/Ei!$'\t'Guarda 04}
esperado=${esperado/Guarda 07: Alto, viajante./Guarda 07: Alto, viajante. (editado)}
espera_arquivo "$TRABALHO/portao_BR.txt" "$esperado"
espera 10 "Modificado sumir" sem_rotulo '^Modificado$'

passo "clique no painel em inglês"
clica_linha "Arquivo em Inglês" 5
espera_texto "Comparação" '^Guard 05: Halt, traveller\.\r\nGuardia 07: Alto, viajero\.\r\nGuarda 07' >/dev/null
rotulos "Linha: 6" "Ln: 8" "Ln: 8 Cl: 36"

passo "procurar (Ctrl+F) e próxima (F3)"
clica_linha "$pt" 1
tecla ctrl+f
espera_janela '^Procurar$' >/dev/null
tecla ctrl+a
digita "viajante"
tecla Return
espera_cursor "$pt" "1 25"
tecla Escape
espera_sem_janela '^Procurar$'
tecla F3
espera_cursor "$pt" "2 25"

passo "substituir todas (Ctrl+R)"
tecla ctrl+r
espera_janela '^Substituir$' >/dev/null
tecla ctrl+a
digita "viajante"
tecla Tab
digita "andarilho"
read -r x y < <(a11y achar "push button" '^Substituir todas$' 10) || falha "sem Substituir todas"
clica_xy "$x" "$y"
espera_texto "$pt" '^Guarda 00: Alto, andarilho\.\r\n' >/dev/null
# The box says how many were replaced; its OK closes it, then Escape the dialog.
a11y achar label '^[0-9]+ ocorrências substituídas\.$' 10 >/dev/null ||
  falha "sem a contagem das substituições; rótulos: $(a11y labels | tr '\n' '|')"
responde_pergunta '^Velarune$' '^&?OK$'
tecla Escape
espera_sem_janela '^Substituir$'
tecla ctrl+s
esperado=${esperado//viajante/andarilho}
espera_arquivo "$TRABALHO/portao_BR.txt" "$esperado"

# The sources are never written.
confere_arquivo "$TRABALHO/portao_EN.txt" "$en"
confere_arquivo "$TRABALHO/portao_SP.txt" "$sp"
menu Arquivo Sair
espera_fim
passo ok
