#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Folders that refuse writes and saves that fail, in a real X display. The program's own folder
# read-only: it starts, works, and keeps its settings and backup copies in the user's folder.
# That folder read-only too: each refused write is told once in an error box, the backup's not
# every second, and the window still closes. Saving to /dev/full, into a folder removed after
# the load and onto a full disk: an error box, the text still in the pane, the old file as it
# was, and the same save going through once the cause is gone. docs/reliability.md has the
# table of these cases.
source "$(dirname "$0")/lib/comum.bash" "$@"

en="Arquivo em Inglês" pt="Arquivo em Português"
T="$TRABALHO"
sim='^&?(Yes|Sim)$'

# tentativas_sem_caixa N: the backup is tried N more times, and no box comes up meanwhile. Each
# attempt shows its activity in the window's caption and puts the title back: two changes of
# _NET_WM_NAME, which xprop reports one line each as they happen (nothing else changes the
# title here; xprop reads the value when it gets to the change, by then the title again, so the
# changes are counted). A box from an early attempt would be on the screen by the last one (the
# attempts are a second apart).
tentativas_sem_caixa() {
  local registro="$T/titulos.$1" alvo=$((1 + 2 * $1)) fim=$((SECONDS + 10 * $1)) espia
  : >"$registro"
  xprop -spy -id "$WIN" _NET_WM_NAME >"$registro" 2>&1 &
  espia=$!
  while [ "$(wc -l <"$registro")" -lt "$alvo" ]; do
    sem_alerta || { kill "$espia"; falha "outra caixa apareceu: $(a11y labels | tail -n 1)"; }
    [ $SECONDS -lt $fim ] || { kill "$espia"; falha "o backup não foi tentado de novo $1 vezes: $(cat "$registro")"; }
    sleep 0.2
  done
  kill "$espia"
  wait "$espia" 2>/dev/null || true
  sem_alerta || falha "outra caixa apareceu: $(a11y labels | tail -n 1)"
}

# carrega ARQUIVO: the English open command with the path typed into its dialog; the file loads.
carrega() {
  tecla ctrl+alt+i
  dialogo_arquivo '^Abrir arquivo em Inglês \(_EN\)$' "$1"
  espera 15 "o painel em Inglês carregar $1" cabecalho_e "$en" "$1"
}

# Makes the accessibility server join its bus now, while the machine is quiet.
(PID=999999999 && a11y janelas >/dev/null 2>&1) || true

usuario="$XDG_CONFIG_HOME/Velarune"
mkdir -p "$T/textos" "$usuario"
texto=$'Hello, traveller.\r\nFarewell.\r\n'
printf '%s' "$texto" >"$T/textos/dialogo_EN.txt"
# Every tick a backup tick, so a copy is written (or refused) within a second or two.
printf '[Config]\r\nTempoBackupPeriodico=0\r\n' >"$usuario/Config.ini"
chmod 555 "$APP"

passo "pasta do programa só para leitura"
inicia_restrito
sem_alerta || falha "uma caixa apareceu ao iniciar: $(a11y labels | tail -n 1)"
carrega "$T/textos/dialogo_EN.txt"
tr -d '\r' <"$usuario/Config.ini" | grep -qxF "1=$T/textos/dialogo_EN.txt" ||
  falha "o arquivo aberto não entrou nos recentes da pasta do usuário: $(cat "$usuario/Config.ini")"
clica_em "$en" text
tecla ctrl+Home
digita "Z"
# The interval came from the user's Config.ini, the copy goes beside it.
espera_arquivo "$usuario/Arq1.backup" "Z$texto" 10
# A box from that backup would take the keyboard: the save, a key sent after it, going through
# shows none came up.
tecla ctrl+s
espera_arquivo "$T/textos/dialogo_EN.txt" "Z$texto"
sem_alerta || falha "uma caixa apareceu com o backup: $(a11y labels | tail -n 1)"
menu Arquivo Sair
espera_fim
tr -d '\r' <"$usuario/Config.ini" | grep -qE '^WindowWidth=[0-9]+$' ||
  falha "o tamanho da janela não foi gravado no Config.ini do usuário"
[ "$(ls -A "$APP")" = "velarune" ] || falha "algo foi escrito na pasta do programa: $(ls -A "$APP")"

passo "também a pasta do usuário só para leitura"
cp "$usuario/Config.ini" "$T/config.antes"
# A normal close sets the run's copy aside; put back as a crash would have left it.
copia=$(ls "$usuario"/Arq1.backup.* 2>/dev/null | head -n 1)
[ -n "$copia" ] || falha "o fechamento normal não guardou a cópia: $(ls -A "$usuario")"
mv "$copia" "$usuario/Arq1.backup"
chmod 444 "$usuario/Config.ini" "$usuario/Arq1.backup"
chmod 555 "$usuario"
lanca_restrito
# The copy the last run left is set aside at the start; here it cannot be, and stays.
caixa_erro "^Não foi possível guardar o backup anterior \"$(literal "$usuario/Arq1.backup")\" como \"$(literal "$usuario/Arq1.backup")\..+\"\. Permission denied\.$"
# Then the workspace count, stored at every start, is refused: told once, and the window opens.
caixa_erro "^Unable to write to $(literal "$usuario/Config.ini")\. Permission denied\.$"
janela_principal
confere_arquivo "$usuario/Arq1.backup" "Z$texto"
clica_em "$pt" text
# One key: the box comes up within a second and takes the keyboard.
digita "B"
caixa_erro "^Cannot create file \"$(literal "$usuario/Arq3.backup")\"\. Permission denied\.$"
clica_em "$pt" text
tecla ctrl+End
digita "om dia"
espera_texto "$pt" '^Bom dia$' >/dev/null
# The backup is tried again every second; the user has been told.
tentativas_sem_caixa 3

passo "abrir com o Config.ini só para leitura"
tecla ctrl+alt+i
dialogo_arquivo '^Abrir arquivo em Inglês \(_EN\)$' "$T/textos/dialogo_EN.txt"
caixa_erro "^Unable to write to $(literal "$usuario/Config.ini")\. Permission denied\.$"
espera 10 "o arquivo abrir mesmo assim" cabecalho_e "$en" "$T/textos/dialogo_EN.txt"

passo "o texto vai para um arquivo pelo botão Salvar"
read -r x y < <(a11y botao "$pt" "Salva o arquivo") || falha "sem o botão de salvar"
clica_xy "$x" "$y"
titulo=$(espera_janela '^(Salvar|Save)' 15)
dialogo_arquivo "^$titulo$" "$T/textos/salvo_BR.txt"
responde_pergunta "^$titulo$" "$sim"
espera_arquivo "$T/textos/salvo_BR.txt" 'Bom dia'
espera 10 "Modificado sumir" sem_rotulo '^Modificado$'

passo "fechar: o tamanho da janela não pode ser gravado"
tecla alt+F4
caixa_erro "^Unable to write to $(literal "$usuario/Config.ini")\. Permission denied\.$"
espera_fim
cmp "$usuario/Config.ini" "$T/config.antes" || falha "o Config.ini só para leitura mudou"
chmod 755 "$usuario"
# The copy no run could set aside would be offered back at the next start
# (recuperacao.sh checks that); these checks are about saving.
chmod 644 "$usuario/Arq1.backup"
mv "$usuario/Arq1.backup" "$T/Arq1.backup.deixada"

# --- Saves that fail ---------------------------------------------------------------------------

printf '[Config]\r\nBackupPeriodico=0\r\n' >"$usuario/Config.ini.novo"
chmod 644 "$usuario/Config.ini"
mv "$usuario/Config.ini.novo" "$usuario/Config.ini"
printf 'linha um\r\nlinha dois\r\n' >"$T/textos/cheio.txt"
cp "$T/textos/cheio.txt" "$T/cheio.antes"
mkdir "$T/sumida"
printf 'linha um\r\n' >"$T/sumida/texto.txt"

passo "salvar em /dev/full"
inicia_restrito
carrega "$T/textos/cheio.txt"
clica_em "$en" text
tecla ctrl+Home
digita "novo "
espera_texto "$en" '^novo linha um\r\nlinha dois\r\n$' >/dev/null
# Swapped in one rename, with no moment where the name is missing: a missing file would be
# reported by the window's watch on it (checked below and in arquivo_mudou.sh).
ln "$T/textos/cheio.txt" "$T/textos/cheio.guardado"
ln -s /dev/full "$T/textos/cheio.lnk"
mv -T "$T/textos/cheio.lnk" "$T/textos/cheio.txt"
tecla ctrl+s
caixa_erro '^Stream write error\.$'
espera_texto "$en" '^novo linha um\r\nlinha dois\r\n$' >/dev/null
espera 5 "o painel continuar Modificado" modificado
[ "$(readlink "$T/textos/cheio.txt")" = /dev/full ] || falha "o link para /dev/full foi trocado"
cmp "$T/textos/cheio.guardado" "$T/cheio.antes" || falha "o arquivo guardado mudou"
rm "$T/textos/cheio.txt"
# The file the pane held is gone: the window says so, and the pane keeps its text.
a11y achar label "^O arquivo $(literal "$T/textos/cheio.txt") foi apagado ou movido" 15 >/dev/null ||
  falha "o arquivo apagado não foi relatado"
responde_pergunta '^Velarune$' '^&?OK$'
espera 10 "a caixa fechar" sem_rotulo 'foi apagado ou movido'
clica_em "$en" text
tecla ctrl+s
espera_arquivo "$T/textos/cheio.txt" $'novo linha um\r\nlinha dois\r\n'

passo "salvar numa pasta apagada depois da carga"
carrega "$T/sumida/texto.txt"
clica_em "$en" text
tecla ctrl+End
digita "fim"
rm -r "$T/sumida"
tecla ctrl+s
caixa_erro "^Cannot create file \"$(literal "$T/sumida/texto.txt")\"\. No such file or directory\.$"
# Once the error box is gone, the window reports the file gone with its folder.
a11y achar label "^O arquivo $(literal "$T/sumida/texto.txt") foi apagado ou movido" 15 >/dev/null ||
  falha "o arquivo apagado não foi relatado"
responde_pergunta '^Velarune$' '^&?OK$'
espera 10 "a caixa fechar" sem_rotulo 'foi apagado ou movido'
espera_texto "$en" '^linha um\r\nfim$' >/dev/null
espera 5 "o painel continuar Modificado" modificado
mkdir "$T/sumida"
clica_em "$en" text
tecla ctrl+s
espera_arquivo "$T/sumida/texto.txt" $'linha um\r\nfim'

# A disk that fills up mid-write: a small memory file system, root only.
disco="$T/disco"
mkdir "$disco"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=64k,mode=1777 velarune-e2e "$disco" 2>/dev/null; then
  # shellcheck disable=SC2154
  trap '_rc=$?; umount -l "$disco" 2>/dev/null; (exit $_rc); _encerra' EXIT
  passo "salvar num disco cheio"
  head -c 8000 /dev/zero | tr '\0' 'a' >"$disco/texto.txt"
  cp "$disco/texto.txt" "$T/disco.antes"
  head -c 1000000 /dev/zero >"$disco/enche" 2>/dev/null || true
  carrega "$disco/texto.txt"
  clica_em "$en" text
  tecla ctrl+End
  digita "b"
  espera 10 "Modificado" modificado
  tecla ctrl+s
  caixa_erro '^Stream write error\.$'
  cmp "$disco/texto.txt" "$T/disco.antes" || falha "o arquivo no disco cheio mudou"
  [ "$(ls -A "$disco" | sort | tr '\n' ' ')" = "enche texto.txt " ] ||
    falha "sobrou lixo no disco cheio: $(ls -A "$disco")"
  espera 5 "o painel continuar Modificado" modificado
  rm "$disco/enche"
  clica_em "$en" text
  tecla ctrl+s
  espera_arquivo "$disco/texto.txt" "$(cat "$T/disco.antes")b"
else
  passo "salvar num disco cheio: pulado (precisa de root para montar um tmpfs)"
fi

menu Arquivo Sair
espera_fim

# Settings on a full disk: every write of them is refused with the system's reason, told in a
# box, and the old Config.ini stays byte for byte (options, recent list, interval and all).
cheio="$T/config-cheio"
mkdir "$cheio"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=64k,mode=1777 velarune-e2e-cfg "$cheio" 2>/dev/null; then
  # shellcheck disable=SC2154
  trap '_rc=$?; umount -l "$disco" "$cheio" 2>/dev/null; (exit $_rc); _encerra' EXIT
  passo "Config.ini num disco cheio"
  mkdir "$cheio/Velarune"
  {
    printf '[Config]\r\nNumAreasTrabalho=2\r\nOrdenaArqIniciar=1\r\nTempoBackupPeriodico=7\r\n'
    printf '[Recentes]\r\n1=%s\r\nNumRecentes=1\r\n' "$T/textos/cheio.txt"
    for _ in $(seq 60); do printf '; linha guardada à mão pelo tradutor\r\n'; done
  } >"$cheio/Velarune/Config.ini"
  cp "$cheio/Velarune/Config.ini" "$T/config-cheio.antes"
  head -c 1000000 /dev/zero >"$cheio/enche" 2>/dev/null || true
  XDG_CONFIG_HOME="$cheio" lanca_restrito
  # The workspace count, stored at every start.
  caixa_erro "^Unable to write to $(literal "$cheio/Velarune/Config.ini")\. (No space left on device|Não há mais espaço no dispositivo)\.$"
  janela_principal
  tecla alt+F4
  caixa_erro "^Unable to write to $(literal "$cheio/Velarune/Config.ini")\. (No space left on device|Não há mais espaço no dispositivo)\.$"
  espera_fim
  cmp "$cheio/Velarune/Config.ini" "$T/config-cheio.antes" ||
    falha "o Config.ini no disco cheio mudou: $(wc -c <"$cheio/Velarune/Config.ini") bytes"
  [ "$(ls -A "$cheio/Velarune")" = "Config.ini" ] ||
    falha "sobrou lixo ao lado do Config.ini: $(ls -A "$cheio/Velarune")"
else
  passo "Config.ini num disco cheio: pulado (precisa de root para montar um tmpfs)"
fi
passo ok
