#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Saving and closing in a real X display: a pane without a file name is saved through Ctrl+S or
# its save button, which ask for a name and whether to create the file; Ctrl+S writes the
# focused pane under its name; "Salvar todos" (Ctrl+Alt+S) writes only the modified panes that
# have a name; closing with modified panes asks "Existem arquivos modificados...": Yes saves (a
# pane without a name through the save dialog), No discards.
source "$(dirname "$0")/lib/comum.bash" "$@"

en="Arquivo em Inglês" pt="Arquivo em Português"
novo="$TRABALHO/saudacao_BR.txt"
sim='^&?(Yes|Sim)$'
nao='^&?(No|Não)$'

# modificados N: exactly N panes show the "Modificado" marker.
modificados() {
  local fim=$((SECONDS + 10)) n
  while :; do
    n=$(a11y labels | grep -cx "Modificado" || true)
    [ "$n" -eq "$1" ] && return 0
    [ $SECONDS -lt $fim ] || falha "esperava $1 painel(éis) Modificado, há $n"
    sleep 0.1
  done
}

passo "painel sem nome: Ctrl+S pede o nome; cancelado, nada muda"
inicia_programa
clica_em "$pt" text
digita "Bom dia"
espera_texto "$pt" '^Bom dia$' >/dev/null
modificados 1
tecla ctrl+s
titulo=$(espera_janela '^(Salvar|Save)' 15)
grep -q "^text|.*|Arquivo em Português$" <<<"$(a11y dump)" || falha "o diálogo não propôs 'Arquivo em Português'"
tecla Escape
espera_sem_janela "^$titulo$"
modificados 1
[ "$(a11y header "$pt")" = "$pt" ] || falha "o cabeçalho mudou: $(a11y header "$pt")"
ativa_janela

passo "botão Salvar: nome pedido, arquivo criado"
read -r x y < <(a11y botao "$pt" "Salva o arquivo") || falha "sem o botão de salvar"
clica_xy "$x" "$y"
titulo=$(espera_janela '^(Salvar|Save)' 15)
# The pane's header is proposed as the name.
grep -q "^text|.*|Arquivo em Português$" <<<"$(a11y dump)" || falha "o diálogo não propôs 'Arquivo em Português'"
dialogo_arquivo "^$titulo$" "$novo"
a11y achar label 'Este arquivo não existe\.\s+Deseja criá-lo\?' 10 >/dev/null ||
  falha "não perguntou se o arquivo deve ser criado"
[ -e "$novo" ] && falha "o arquivo foi criado antes da resposta"
responde_pergunta "^$titulo$" "$sim"
espera_arquivo "$novo" 'Bom dia'
[ "$(a11y header "$pt")" = "$novo" ] || falha "o cabeçalho não mostra o nome dado: $(a11y header "$pt")"
modificados 0

passo "Ctrl+S no painel com nome"
clica_em "$pt" text
tecla ctrl+End
digita ", viajante"
tecla ctrl+s
espera_arquivo "$novo" 'Bom dia, viajante'
modificados 0

passo "Salvar todos: só o painel com nome"
clica_em "$en" text
digita "Good morning"
clica_em "$pt" text
tecla ctrl+End
digita "!"
modificados 2
tecla ctrl+alt+s
espera_arquivo "$novo" 'Bom dia, viajante!'
modificados 1 # the English pane has no name and stays modified

passo "fechar com alterações, Sim salva"
clica_em "$pt" text
tecla ctrl+End Return
digita "Adeus."
modificados 2
tecla alt+F4
espera_janela '^Confirmação$' >/dev/null
a11y achar label '^Existem arquivos modificados que não foram salvos\. Deseja salvá-los antes de fechar o programa\?$' 5 >/dev/null ||
  falha "a pergunta ao fechar não é a esperada"
responde_pergunta '^Confirmação$' "$sim"
# The English pane has no name: it gets the save dialog before anything is written.
dialogo_arquivo '^Salvar arquivo em Inglês$' "$TRABALHO/saudacao_EN.txt"
responde_pergunta '^Salvar arquivo em Inglês$' "$sim"
espera_fim
confere_arquivo "$TRABALHO/saudacao_EN.txt" 'Good morning'
confere_arquivo "$novo" $'Bom dia, viajante!\r\nAdeus.'

passo "fechar com alterações, Não descarta"
inicia_programa "$novo"
espera_texto "$pt" '^Bom dia, viajante!\r\nAdeus\.$' >/dev/null
clica_em "$pt" text
digita "XYZ"
modificados 1
menu Arquivo Sair
responde_pergunta '^Confirmação$' "$nao"
espera_fim
confere_arquivo "$novo" $'Bom dia, viajante!\r\nAdeus.'
passo ok
