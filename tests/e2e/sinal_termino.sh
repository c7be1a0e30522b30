#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Ended from outside with unsaved text, long before the next periodic backup: `kill -TERM`
# (what a logout or a shutdown sends) while the translator types, and SIGHUP (the session or
# terminal going away) while the quit question waits for an answer. Each time the program
# writes the modified panes' copies and ends without asking, and the next start offers the
# texts, which come back exactly. The Portuguese text is real game text (Windows-1252, CR LF)
# opened from a file and edited.
source "$(dirname "$0")/lib/comum.bash" "$@"

en="Arquivo em Inglês" pt="Arquivo em Português"
oferta='^Recuperar cópias de segurança\?$'
jogo="$TRABALHO/menu_BR.txt"
cp "$(dirname "$0")/../data/amostra_ptbr.txt" "$jogo"

# An hour between periodic copies: none is written by the clock during this check.
printf '[Config]\r\nTempoBackupPeriodico=60\r\n' >"$APP/Config.ini"

# termina SINAL: sends it and waits for the end; the program ends on its own, with the status
# of a process ended by that signal.
termina() {
  kill -"$1" "$PID"
  local rc=0
  espera 15 "o programa terminar" sh -c "! kill -0 $PID"
  wait "$PID" 2>/dev/null || rc=$?
  PID=""
  [ "$rc" -eq $((128 + $(kill -l "$1"))) ] || falha "status $rc depois de SIG$1"
}

# recupera TEXTO-EN FIM-PT: the next start offers both copies; they come back.
recupera() {
  inicia_programa
  espera_janela "$oferta" 15 >/dev/null
  a11y achar "list item" '^Inglês — ' 10 >/dev/null || falha "a cópia em Inglês não está na lista"
  a11y achar "list item" '^Português — ' 10 >/dev/null || falha "a cópia em Português não está na lista"
  responde_pergunta "$oferta" '^&?Recuperar$'
  espera_sem_janela "$oferta" 10
  espera_texto "$en" "^$1\$" >/dev/null
  espera_texto "$pt" "$2\$" >/dev/null
}

passo "texto digitado, SIGTERM antes de qualquer backup"
inicia_programa "$jogo"
espera_texto "$pt" 'desfeita\.' >/dev/null
clica_em "$en" text
digita "typed before the logout"
espera_texto "$en" '^typed before the logout$' >/dev/null
clica_em "$pt" text
tecla ctrl+End
digita "Linha nova"
espera_texto "$pt" 'Linha nova$' >/dev/null
[ ! -e "$APP/Arq3.backup" ] || falha "uma cópia periódica foi escrita: o intervalo não valeu"
termina TERM
confere_arquivo "$APP/Arq1.backup" "typed before the logout"
cp "$jogo" "$TRABALHO/esperado_pt"
printf 'Linha nova' >>"$TRABALHO/esperado_pt"
cmp "$APP/Arq3.backup" "$TRABALHO/esperado_pt" || falha "a cópia em Português difere do texto"

passo "a próxima partida oferece os dois textos, que voltam exatos"
recupera "typed before the logout" 'Linha nova'
# Written into this run's copies at once, from the pane as it came back.
cmp "$APP/Arq3.backup" "$TRABALHO/esperado_pt" || falha "o texto recuperado difere"

passo "SIGHUP com a pergunta de saída aberta"
clica_em "$pt" text
tecla ctrl+End
digita ", e mais"
espera_texto "$pt" 'Linha nova, e mais$' >/dev/null
tecla alt+F4
espera_janela '^Confirmação$' 15 >/dev/null
termina HUP
printf ', e mais' >>"$TRABALHO/esperado_pt"
cmp "$APP/Arq3.backup" "$TRABALHO/esperado_pt" || falha "a cópia depois do SIGHUP difere"

passo "oferecidos de novo, e voltam exatos"
recupera "typed before the logout" 'Linha nova, e mais'
cmp "$APP/Arq3.backup" "$TRABALHO/esperado_pt" || falha "o texto recuperado difere"
tecla alt+F4
responde_pergunta '^Confirmação$' '^&?Não$'
espera_fim
passo ok
