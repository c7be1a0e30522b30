#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lines correct as they stand, in a real X display: Ctrl+Shift+K marks the Portuguese line "OK"
# (the English line as it is), F6 then finds no untranslated line; after closing and starting
# again it still passes, kept beside the file. The warnings list opens from the Editar menu,
# lists the line that changed a number, and a double click on it takes the panes there.
source "$(dirname "$0")/lib/comum.bash" "$@"

printf 'Sword\r\nOK\r\nShield\r\nYou have 5 coins.\r\nBow\r\n' >"$TRABALHO/loja_EN.txt"
printf 'Espada\r\nOK\r\nEscudo\r\nVoc\xea tem 6 moedas.\r\nArco\r\n' >"$TRABALHO/loja_BR.txt"
pt="Arquivo em Português"

# F6 from the first line says there is no untranslated line below.
nenhuma_abaixo() {
  clica_linha "$pt" 0
  espera_cursor "$pt" "0 0"
  tecla F6
  a11y achar label 'Não há linha não traduzida abaixo\.' 10 >/dev/null ||
    falha "F6 parou numa linha: o cursor está em $(a11y cursor "$pt")"
  tecla Return
  espera 10 "a mensagem fechar" sem_rotulo 'Não há linha não traduzida'
  ativa_janela
  espera_cursor "$pt" "0 0"
}

passo "abre o texto e liga as marcas e as verificações"
inicia_programa "$TRABALHO/loja_EN.txt"
espera_texto "$pt" "Arco" >/dev/null
menu "Configurações" "Marcar linhas não traduzidas"
espera 10 "a configuração guardar a opção" config_tem "MarcaNaoTraduzidas=1"
menu "Configurações" "Verificações" "Verificar as linhas"
espera 10 "a configuração guardar a opção" config_tem "Ativas=1"
ativa_janela

passo "F6 para em OK"
a11y achar label '^Traduzidas: 4 de 5 ' 10 >/dev/null || falha "a barra não contou 4 de 5"
clica_linha "$pt" 0
espera_cursor "$pt" "0 0"
tecla F6
espera_cursor "$pt" "1 0"

passo "Ctrl+Shift+K marca a linha como correta"
tecla ctrl+shift+k
a11y achar label '^Traduzidas: 5 de 5 ' 10 >/dev/null || falha "a barra não contou a linha marcada"
espera 10 "o registro ao lado do arquivo" test -s "$TRABALHO/.velarune/loja_BR.txt.json"
nenhuma_abaixo

passo "fecha e abre de novo"
tecla alt+F4
espera_fim
inicia_programa "$TRABALHO/loja_EN.txt"
espera_texto "$pt" "Arco" >/dev/null
nenhuma_abaixo

passo "a lista de avisos pelo menu"
menu "Editar" "Lista de avisos"
read -r x y < <(a11y achar "table cell" '^Você tem 6 moedas\.$' 10) ||
  falha "a lista não mostrou a linha com aviso"
a11y achar "table cell" '^Números$' 5 >/dev/null || falha "a lista não disse a verificação"
if [ -n "${VELARUNE_E2E_ARTEFATOS:-}" ]; then
  mkdir -p "$VELARUNE_E2E_ARTEFATOS"
  import -window root "$VELARUNE_E2E_ARTEFATOS/marcas-lista.png" 2>/dev/null || true
fi

passo "um clique duplo leva à linha"
xdotool mousemove "$x" "$y"
espera 5 "o ponteiro chegar" sh -c "xdotool getmouselocation | grep -q '^x:$x y:$y '"
xdotool click --repeat 2 --delay 80 1
espera_cursor "$pt" "3 0"
espera_cursor "Arquivo em Inglês" "3 17" # the source panes select the line they follow
passo "ok"
