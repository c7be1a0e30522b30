#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Files that are not what a text file should be, opened in a real X display through the open
# dialog (Ctrl+Alt+I) and the recent files: a folder, a file nobody may read, a pipe, a file
# with NUL bytes and every other byte value, a 100,000-character line, a file whose lines end
# in a lone CR, and a 100 MB file. Each is refused with an error box naming it (the pane keeps
# what it held, the window still answers) or loads and is written back byte for byte after a
# change that was taken back. docs/reliability.md has the table of these cases.
source "$(dirname "$0")/lib/comum.bash" "$@"

en="Arquivo em Inglês" pt="Arquivo em Português"
T="$TRABALHO"

# abre ARQUIVO: the English open command with the path typed into its dialog.
abre() {
  tecla ctrl+alt+i
  dialogo_arquivo '^Abrir arquivo em Inglês \(_EN\)$' "$1"
}

# carrega ARQUIVO [SEGUNDOS]: opens a file that loads: its path in the English header, the pane
# not modified.
carrega() {
  abre "$1"
  espera "${2:-15}" "o painel em Inglês carregar $1" cabecalho_e "$en" "$1"
  ! modificado || falha "o painel recém-carregado está Modificado"
}

# regravado ARQUIVO INODE ESPERADO: the save has replaced the file (a new inode) and its bytes
# are those of the file ESPERADO.
regravado() {
  local fim=$((SECONDS + ${4:-20}))
  while [ "$(stat -c %i "$1")" = "$2" ]; do
    [ $SECONDS -lt $fim ] || falha "$1 não foi gravado"
    sleep 0.1
  done
  cmp "$1" "$3" >&2 || falha "$1 voltou diferente de $3"
  espera 10 "Modificado sumir" sem_rotulo '^Modificado$'
}

# desfaz_e_salva ARQUIVO ESPERADO: a character typed and undone (Ctrl+Z), then Ctrl+S.
desfaz_e_salva() {
  local ino
  ino=$(stat -c %i "$1")
  clica_em "$en" text
  digita "x"
  espera 10 "Modificado" modificado
  tecla ctrl+z
  tecla ctrl+s
  regravado "$1" "$ino" "$2" "${3:-20}"
}

# digita_apaga_e_salva_todos ARQUIVO ESPERADO: a character typed and deleted, then "Salvar todos".
digita_apaga_e_salva_todos() {
  local ino
  ino=$(stat -c %i "$1")
  clica_em "$en" text
  digita "x"
  espera 10 "Modificado" modificado
  tecla BackSpace
  tecla ctrl+alt+s
  regravado "$1" "$ino" "$2" "${3:-20}"
}

# The accessibility server joins its bus while it starts; the files below take the machine for
# some seconds, so they wait until it has answered once.
# (A question about a process that does not exist makes it look at the bus all the same.)
(PID=999999999 && a11y janelas >/dev/null 2>&1) || true

# --- The files ---------------------------------------------------------------------------------

base=$'The gate is closed at night.\r\nFarewell.\r\n'
base_re='^The gate is closed at night\.\r\nFarewell\.\r\n$'
printf '%s' "$base" >"$T/base.txt"
mkdir "$T/pasta_EN.txt"
printf 'x\r\n' >"$T/pasta_EN.txt/dentro_EN.txt"
printf 'secret\r\n' >"$T/trancado.txt"
chmod 000 "$T/trancado.txt"
mkfifo "$T/fila.txt"
{
  printf 'antes\r\n'
  # Every byte value but the two line-end bytes, NUL first.
  python3 -c 'import sys; sys.stdout.buffer.write(bytes(b for b in range(256) if b not in (10, 13)))'
  printf '\r\ndepois\r\n'
} >"$T/nulos.txt"
{
  printf 'curta\r\n'
  head -c 100000 /dev/zero | tr '\0' 'a'
  printf '\r\nfim'
} >"$T/longa.txt"
printf 'um\rdois\r\rquatro\r' >"$T/so_cr.txt"
printf 'um\r\ndois\r\n\r\nquatro\r\n' >"$T/so_cr.esperado"
# 100 MiB of CR LF lines with accented Windows-1252 letters, cut off in mid-line.
{ yes $'Guarda: o port\xe3o fecha \xe0 noite; volte amanh\xe3, viajante.\r' || :; } |
  head -c 104857600 >"$T/grande.txt"
# What each file must hold after its save.
for f in nulos longa grande; do cp "$T/$f.txt" "$T/$f.orig"; done

# The recent files offer the folder, as a folder once opened by name would stay there.
printf '[Config]\r\nBackupPeriodico=0\r\n[Recentes]\r\nNumRecentes=1\r\n1=%s\r\n' "$T/pasta_EN.txt" \
  >"$APP/Config.ini"

passo "inicia sem as isenções de root"
inicia_restrito
sem_alerta || falha "uma caixa apareceu ao iniciar"

passo "pasta pelos recentes"
menu Arquivo "Recentes ..." "$T/pasta_EN.txt"
caixa_erro "^Cannot open file \"$(literal "$T/pasta_EN.txt")\"\. Is a directory\.$"
espera 3 "o painel em Inglês seguir sem nome" cabecalho_e "$en" "$en"

passo "um arquivo já carregado"
carrega "$T/base.txt"
espera_texto "$en" "$base_re" >/dev/null

# Each refused file leaves the English pane with the text and the name it had.
intacto() {
  espera 3 "o painel manter o nome" cabecalho_e "$en" "$T/base.txt"
  a11y wait "$en" "$base_re" 2 >/dev/null || falha "o painel perdeu o texto"
  ! modificado || falha "o painel ficou Modificado"
}

passo "pasta pelo diálogo: o diálogo entra nela"
tecla ctrl+alt+i
espera_janela '^Abrir arquivo em Inglês \(_EN\)$' 15 >/dev/null
tecla ctrl+a
digita "$T/pasta_EN.txt"
tecla Return
# The folder's file listed shows the dialog went into it.
dentro_listado() { a11y dump | grep -q 'dentro_EN\.txt'; }
espera 10 "o diálogo mostrar o que há na pasta" dentro_listado
a11y janelas dialog | grep -q '^Abrir arquivo em Inglês (_EN)$' ||
  falha "o diálogo fechou com uma pasta digitada"
sem_alerta || falha "a pasta digitada no diálogo deu uma caixa de erro"
# Cancelled; the name completer's list, while open, takes the first key or click for itself.
fim=$((SECONDS + 15))
while a11y janelas dialog | grep -q '^Abrir arquivo em Inglês (_EN)$'; do
  [ $SECONDS -lt $fim ] || falha "o diálogo não fechou com Cancelar"
  if popup_aberto; then
    tecla Escape
  else
    read -r x y < <(a11y achar "push button" '^&?(Cancel|Cancelar)$' 5) || falha "sem Cancelar"
    clica_xy "$x" "$y"
  fi
  sleep 0.5
done
intacto

passo "arquivo sem permissão de leitura (chmod 000)"
abre "$T/trancado.txt"
caixa_erro "^Cannot open file \"$(literal "$T/trancado.txt")\"\. Permission denied\.$"
intacto

passo "pipe (FIFO) sem quem escreva"
abre "$T/fila.txt"
caixa_erro "^Cannot open file \"$(literal "$T/fila.txt")\"\. Não é um arquivo comum \(é um pipe, um dispositivo ou um socket\)$" 5
intacto
[ -p "$T/fila.txt" ] || falha "a FIFO deixou de ser uma FIFO"
# The window still answers: typing reaches a pane.
clica_em "$pt" text
digita "vivo"
espera_texto "$pt" '^vivo$' 5 >/dev/null
read -r x y < <(a11y botao "$pt" "Fecha o arquivo") || falha "sem o botão de fechar"
clica_xy "$x" "$y"
# The typed text is asked about before the close drops it.
responde_pergunta '^Confirmação$' '^&?Descartar$'
espera_texto "$pt" '^$' 5 >/dev/null
espera 5 "Modificado sumir" sem_rotulo '^Modificado$'

passo "bytes NUL e todos os outros valores"
carrega "$T/nulos.txt"
espera_texto "$en" '^antes\r\n' >/dev/null
digita_apaga_e_salva_todos "$T/nulos.txt" "$T/nulos.orig"

passo "linha de 100.000 caracteres"
carrega "$T/longa.txt"
espera_texto "$en" '^curta\r\naaaa' >/dev/null
desfaz_e_salva "$T/longa.txt" "$T/longa.orig"

passo "linhas terminadas só em CR"
carrega "$T/so_cr.txt"
espera_texto "$en" '^um\r\ndois\r\n\r\nquatro\r\n$' >/dev/null
# Every line end comes back as CR LF, the one line end a pane file is written with.
desfaz_e_salva "$T/so_cr.txt" "$T/so_cr.esperado"

passo "arquivo de 100 MB"
t0=$SECONDS
carrega "$T/grande.txt" 60
passo "carregado em $((SECONDS - t0))s"
t0=$SECONDS
desfaz_e_salva "$T/grande.txt" "$T/grande.orig" 60
passo "gravado em $((SECONDS - t0))s"
tecla ctrl+alt+f
espera 20 "o painel fechar" cabecalho_e "$en" "$en"

passo "sai"
menu Arquivo Sair
espera_fim
passo ok
