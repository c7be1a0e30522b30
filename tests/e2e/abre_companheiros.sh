#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opening a text with its companions, in a real X display: the "Em Inglês" command (Ctrl+Alt+I)
# with the path typed into its dialog brings the Spanish and Portuguese files along; after a
# restart the same text comes back from "Arquivo > Recentes ...". Files are only read: their
# bytes stay as they were. The About box (F1) shows the version of the running executable.
source "$(dirname "$0")/lib/comum.bash" "$@"

# Windows-1252 bytes, CR LF line ends, as the game files come.
en=$'Hello, traveller.\r\nThe gate is closed at night.\r\nFarewell.\r\n'
sp=$'Hola, viajero.\r\nLa puerta est\xe1 cerrada de noche.\r\nAdi\xf3s.\r\n'
br=$'Ol\xe1, viajante.\r\nO port\xe3o fica fechado \xe0 noite.\r\nAdeus.\r\n'
mkdir -p "$TRABALHO/textos"
printf '%s' "$en" >"$TRABALHO/textos/taverna_EN.txt"
printf '%s' "$sp" >"$TRABALHO/textos/taverna_SP.txt"
printf '%s' "$br" >"$TRABALHO/textos/taverna_BR.txt"
ingles="$TRABALHO/textos/taverna_EN.txt"

confere_abertos() {
  espera_texto "Arquivo em Inglês" '^Hello, traveller\.\r\nThe gate is closed at night\.\r\nFarewell\.\r\n$' >/dev/null
  espera_texto "Arquivo em Espanhol" '^Hola, viajero\.\r\nLa puerta está cerrada de noche\.\r\nAdiós\.\r\n$' >/dev/null
  espera_texto "Arquivo em Português" '^Olá, viajante\.\r\nO portão fica fechado à noite\.\r\nAdeus\.\r\n$' >/dev/null
  local i
  for i in Inglês:EN Espanhol:SP Português:BR; do
    [ "$(a11y header "Arquivo em ${i%%:*}")" = "$TRABALHO/textos/taverna_${i##*:}.txt" ] ||
      falha "o cabeçalho do painel em ${i%%:*} não mostra o caminho: $(a11y header "Arquivo em ${i%%:*}")"
  done
  # The strip shows line 0 of each language.
  espera_texto "Comparação" '^Hello, traveller\.\r\nHola, viajero\.\r\nOlá, viajante\.' >/dev/null
  a11y labels | grep -qx "Modificado" && falha "um painel recém-aberto aparece como modificado"
  return 0
}

passo "abre pelo comando Em Inglês"
inicia_programa
tecla ctrl+alt+i
dialogo_arquivo '^Abrir arquivo em Inglês \(_EN\)$' "$ingles"
confere_abertos
config_tem "1=$ingles" || falha "o nome não entrou nos recentes: $(cat "$APP/Config.ini")"

passo "Sobre (F1)"
tecla F1
a11y achar label 'Versão 1\.2\.0\.581' 10 >/dev/null || falha "a caixa Sobre não mostra a versão"
tecla Return
espera 10 "a caixa Sobre fechar" sem_rotulo 'Versão' 

passo "fecha todos e sai"
tecla ctrl+alt+f
espera_texto "Arquivo em Português" '^$' >/dev/null
[ "$(a11y header "Arquivo em Inglês")" = "Arquivo em Inglês" ] || falha "o painel fechado manteve o nome"
menu Arquivo Sair
espera_fim

passo "reabre pelos recentes"
inicia_programa
menu Arquivo "Recentes ..." "$ingles"
confere_abertos
config_tem "1=$ingles" || falha "os recentes mudaram: $(cat "$APP/Config.ini")"
menu Arquivo Sair
espera_fim

# Reading never writes.
confere_arquivo "$TRABALHO/textos/taverna_EN.txt" "$en"
confere_arquivo "$TRABALHO/textos/taverna_SP.txt" "$sp"
confere_arquivo "$TRABALHO/textos/taverna_BR.txt" "$br"
passo ok
