#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Undoing whole-file rewrites in a real X display, checked byte for byte in the saved files:
# the NwN fix that empties a Portuguese pane with no keys is taken back by Ctrl+Z with the
# user's edit, and closing asks and writes that text; redo after undoing a sort redoes the
# sort and never brings back an edit undone before it.
source "$(dirname "$0")/lib/comum.bash" "$@"

en="Arquivo em Inglês" pt="Arquivo em Português"

# --- The NwN fix on a pane with no keys -------------------------------------------------------
printf '1: one\r\n2: two\r\n' >"$TRABALHO/k_EN.txt"
printf '1: uno\r\n2: dos\r\n' >"$TRABALHO/k_SP.txt"
printf 'um sem chave\r\ndois sem chave\r\n' >"$TRABALHO/k_BR.txt"

passo "abre k_EN.txt com as traduções"
inicia_programa "$TRABALHO/k_EN.txt"
espera_texto "$pt" '^um sem chave\r\ndois sem chave\r\n$' >/dev/null

passo "digita no fim de uma linha em português"
clica_linha "$pt" 0
tecla End
digita " (revisado)"
espera_texto "$pt" '^um sem chave \(revisado\)\r\ndois sem chave\r\n$' >/dev/null

passo "NwN > Corrigir formatação esvazia o painel em português"
menu NwN "Corrigir formatação"
espera_texto "$pt" '^$' >/dev/null
espera_texto "$en" '^1: one\r\n2: two\r\n$' >/dev/null
espera 10 "Modificado aparecer no painel esvaziado" com_rotulo '^Modificado$'

passo "Ctrl+Z traz o texto de volta, com a edição"
clica_linha "$pt" 0
tecla ctrl+z
espera_texto "$pt" '^um sem chave \(revisado\)\r\ndois sem chave\r\n$' >/dev/null

passo "fechar pergunta; Sim grava o texto"
menu Arquivo Sair
responde_pergunta '^Confirmação$' '^(&)?(Sim|Yes)$'
espera_fim
confere_arquivo "$TRABALHO/k_BR.txt" $'um sem chave (revisado)\r\ndois sem chave\r\n'

# --- Redo after undoing a sort ----------------------------------------------------------------
printf 'c\r\nb\r\na\r\n' >"$TRABALHO/r_EN.txt"

passo "abre r_EN.txt, digita XYZ e desfaz"
inicia_programa "$TRABALHO/r_EN.txt"
espera_texto "$en" '^c\r\nb\r\na\r\n$' >/dev/null
clica_linha "$en" 0
tecla End
digita "XYZ"
espera_texto "$en" '^cXYZ\r\nb\r\na\r\n$' >/dev/null
tecla ctrl+z
espera_texto "$en" '^c\r\nb\r\na\r\n$' >/dev/null

passo "ordena, desfaz, refaz"
read -r x y < <(a11y botao "$en" "Ordena o arquivo") || falha "sem o botão de ordenar"
clica_xy "$x" "$y"
espera_texto "$en" '^a\r\nb\r\nc\r\n$' >/dev/null
clica_linha "$en" 0
tecla ctrl+z
espera_texto "$en" '^c\r\nb\r\na\r\n$' >/dev/null
tecla ctrl+y
espera_texto "$en" '^a\r\nb\r\nc\r\n$' >/dev/null
# Further redo finds nothing: the undone edit never comes back. The caret's move to the end,
# a key sent after it, shows the redo was handled before the text is read.
tecla ctrl+y ctrl+End
espera_cursor "$en" "3 0"
a11y wait "$en" '^a\r\nb\r\nc\r\n$' 0 >/dev/null || falha "um refazer a mais mudou o texto"
tecla ctrl+s
espera_arquivo "$TRABALHO/r_EN.txt" $'a\r\nb\r\nc\r\n'

passo "desfazer a partir do texto ordenado nunca chega a cXYZ"
tecla ctrl+z ctrl+z ctrl+z
espera_texto "$en" '^c\r\nb\r\na\r\n$' >/dev/null
tecla ctrl+s
espera_arquivo "$TRABALHO/r_EN.txt" $'c\r\nb\r\na\r\n'
menu Arquivo Sair
espera_fim
passo ok
