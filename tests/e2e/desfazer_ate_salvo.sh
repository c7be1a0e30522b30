#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# In a real X display: undo back to the text as it was opened or saved takes "Modificado" away,
# after typing and after a sort, and the program then closes without asking anything.
source "$(dirname "$0")/lib/comum.bash" "$@"

head -n 12 "$(dirname "$0")/../data/amostra_ptbr.txt" >"$TRABALHO/jogo_BR.txt"
cp "$TRABALHO/jogo_BR.txt" "$TRABALHO/original"
pt="Arquivo em Português"
# limpo: the labels were read whole (the pane's header is among them) and none is "Modificado".
limpo() {
  local rotulos
  rotulos=$(a11y labels) || return 1
  grep -qx -- "$TRABALHO/jogo_BR.txt" <<<"$rotulos" && ! grep -qx Modificado <<<"$rotulos"
}

passo "abre o arquivo"
inicia_programa "$TRABALHO/jogo_BR.txt"
espera_texto "$pt" '^Novo jogo\r\n' >/dev/null
espera 10 "o painel abrir sem Modificado" limpo

passo "digita e desfaz"
clica_linha "$pt" 1
digita "X"
espera_texto "$pt" '^Novo jogo\r\nXContinuar\r\n' >/dev/null
espera 10 "Modificado aparecer" com_rotulo '^Modificado$'
tecla ctrl+z
espera_texto "$pt" '^Novo jogo\r\nContinuar\r\n' >/dev/null
espera 10 "Modificado sumir depois de desfazer" limpo

passo "digita, salva, digita e desfaz"
digita "Y"
tecla ctrl+s
{ printf 'Novo jogo\r\nY'; tail -n +2 "$TRABALHO/original"; } >"$TRABALHO/salvo"
espera 10 "o arquivo ser salvo com o Y" cmp -s "$TRABALHO/jogo_BR.txt" "$TRABALHO/salvo"
espera 10 "Modificado sumir ao salvar" limpo
digita "W"
espera 10 "Modificado aparecer" com_rotulo '^Modificado$'
tecla ctrl+z
espera_texto "$pt" '^Novo jogo\r\nYContinuar\r\n' >/dev/null
espera 10 "Modificado sumir ao voltar ao texto salvo" limpo

passo "ordena e desfaz"
read -r x y < <(a11y botao "$pt" "Ordena o arquivo") || falha "sem o botão de ordenar"
clica_xy "$x" "$y"
espera_texto "$pt" '^Cancelar\r\nCarregar jogo\r\n' >/dev/null
espera 10 "Modificado aparecer depois de ordenar" com_rotulo '^Modificado$'
clica_linha "$pt" 0
tecla ctrl+z
espera_texto "$pt" '^Novo jogo\r\nYContinuar\r\n' >/dev/null
espera 10 "Modificado sumir ao desfazer a ordenação" limpo

passo "fecha sem perguntar"
tecla alt+F4
espera_fim
passo ok
