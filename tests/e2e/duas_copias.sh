#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two copies of the program running at the same time on one settings folder. The second one
# neither takes the first one's backup copies for a crash's nor writes over them: it writes
# copies of its own. The second one is killed (SIGKILL); the first one's copies stay as they
# are, and the next start, while the first one still runs, offers the killed one's text only.
source "$(dirname "$0")/lib/comum.bash" "$@"

pt="Arquivo em Português"
oferta='^Recuperar cópias de segurança\?$'

# Every tick a backup tick, so the copies are written within a second or two.
printf '[Config]\r\nTempoBackupPeriodico=0\r\n' >"$APP/Config.ini"

passo "a primeira cópia do programa, com texto não salvo"
inicia_programa
PRIMEIRA=$PID JANELA1=$WIN
clica_em "$pt" text
digita "texto da primeira"
espera_texto "$pt" '^texto da primeira$' >/dev/null
espera_arquivo "$APP/Arq3.backup" "texto da primeira" 10

passo "a segunda, no mesmo folder: as cópias da primeira ficam"
# Out of the way: the two windows open at the same place.
xdotool windowminimize --sync "$JANELA1"
inicia_programa
SEGUNDA=$PID
confere_arquivo "$APP/Arq3.backup" "texto da primeira"
clica_em "$pt" text
digita "texto da segunda"
espera_texto "$pt" '^texto da segunda$' >/dev/null
espera_arquivo "$APP/Arq3-2.backup" "texto da segunda" 10
confere_arquivo "$APP/Arq3.backup" "texto da primeira"

passo "a segunda morre (SIGKILL); a primeira continua"
kill -KILL "$SEGUNDA"
wait "$SEGUNDA" 2>/dev/null || true
PID=$PRIMEIRA WIN=$JANELA1
ativa_janela
digita " e mais"
espera_texto "$pt" '^texto da primeira e mais$' >/dev/null
espera_arquivo "$APP/Arq3.backup" "texto da primeira e mais" 10

passo "uma nova cópia oferece só o texto da que morreu"
xdotool windowminimize --sync "$JANELA1"
inicia_programa
espera_janela "$oferta" 15 >/dev/null
a11y achar "list item" '^Português — .* — 16 bytes$' 10 >/dev/null ||
  falha "a cópia da segunda não está na lista: $(a11y dump | grep -i 'list item')"
[ "$(a11y dump | grep -ci 'list item')" -eq 1 ] ||
  falha "a lista oferece mais que a cópia da segunda: $(a11y dump | grep -i 'list item')"
if [ -n "${VELARUNE_E2E_CAPTURA:-}" ]; then import -window root "$VELARUNE_E2E_CAPTURA"; fi
responde_pergunta "$oferta" '^&?Recuperar$'
espera_sem_janela "$oferta" 10
espera_texto "$pt" '^texto da segunda$' >/dev/null
# Taken into this copy's own place (the killed one's), at once.
confere_arquivo "$APP/Arq3-2.backup" "texto da segunda"
confere_arquivo "$APP/Arq3.backup" "texto da primeira e mais"

passo "fechar as duas normalmente"
tecla alt+F4
responde_pergunta '^Confirmação$' '^&?Não$'
espera_fim
PID=$PRIMEIRA WIN=$JANELA1
ativa_janela
tecla alt+F4
responde_pergunta '^Confirmação$' '^&?Não$'
espera_fim
for f in Arq3.backup Arq3-2.backup Backup1.lock Backup2.lock Backup1.pendentes Backup2.pendentes; do
  [ ! -e "$APP/$f" ] || falha "$f ficou depois dos fechos normais: $(ls "$APP")"
done
passo ok
