#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The keyboard alone, in a real X display: a text opened with Ctrl+Alt+I and its dialog;
# Alt+1/2/3 and Ctrl+Tab / Ctrl+Shift+Tab move between the panes and the strip (Tab types a
# tab, so it cannot); Ctrl+S saves the pane with the focus, Ctrl+W closes it (asking first when
# it is modified); Alt+F4 quits.
# No mouse click anywhere.
source "$(dirname "$0")/lib/comum.bash" "$@"

en="Arquivo em Inglês" sp="Arquivo em Espanhol" pt="Arquivo em Português"
mkdir -p "$TRABALHO/textos"
printf 'one\r\ntwo\r\n' >"$TRABALHO/textos/k_EN.txt"
printf 'uno\r\ndos\r\n' >"$TRABALHO/textos/k_SP.txt"
printf 'um\r\ndois\r\n' >"$TRABALHO/textos/k_BR.txt"

passo "abre pelo teclado"
inicia_programa
tecla ctrl+alt+i
dialogo_arquivo '^Abrir arquivo em Inglês' "$TRABALHO/textos/k_EN.txt"
espera_texto "$pt" '^um\r\ndois\r\n$' >/dev/null
espera_texto "$sp" '^uno\r\ndos\r\n$' >/dev/null

passo "Alt+3 vai ao painel português"
tecla alt+3
tecla ctrl+End
digita "!"
espera_texto "$pt" '^um\r\ndois\r\n!$' >/dev/null

passo "Ctrl+Shift+Tab volta ao espanhol"
tecla ctrl+shift+Tab
tecla ctrl+End
digita "?"
espera_texto "$sp" '^uno\r\ndos\r\n\?$' >/dev/null
a11y text "$sp" | grep -q $'\t' && falha "Ctrl+Shift+Tab digitou uma tabulação"

# From the Spanish pane three steps go round: Portuguese, the strip, English (were the strip
# left out, they would end in the Portuguese pane).
passo "Ctrl+Tab três vezes: português, faixa, inglês; Ctrl+S salva o painel com o foco"
tecla ctrl+Tab ctrl+Tab ctrl+Tab
tecla ctrl+End
digita "."
espera_texto "$en" '^one\r\ntwo\r\n\.$' >/dev/null
tecla ctrl+s
espera_arquivo "$TRABALHO/textos/k_EN.txt" $'one\r\ntwo\r\n.'

passo "Alt+3, Ctrl+S e Ctrl+W: o português salvo e fechado"
tecla alt+3
tecla ctrl+s
espera_arquivo "$TRABALHO/textos/k_BR.txt" $'um\r\ndois\r\n!'
tecla ctrl+w
espera_texto "$pt" '^$' >/dev/null
[ "$(a11y header "$pt")" = "$pt" ] || falha "o painel não fechou: $(a11y header "$pt")"

passo "Alt+2 e Ctrl+W num painel modificado: pergunta antes"
tecla alt+2 ctrl+w
espera_janela '^Confirmação$' >/dev/null
a11y achar label 'Deseja salvá-lo antes de fechar o painel\?' 5 >/dev/null || falha "a pergunta não é a esperada"
tecla Escape # Cancelar: nothing closes
espera_sem_janela '^Confirmação$'
espera_texto "$sp" '^uno\r\ndos\r\n\?$' >/dev/null
tecla ctrl+w
espera_janela '^Confirmação$' >/dev/null
responde_pergunta '^Confirmação$' '^&?Descartar$'
espera_texto "$sp" '^$' >/dev/null
tecla alt+F4
espera_fim
passo "ok"
