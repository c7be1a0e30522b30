#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A new version of a large English file (about 51,000 lines of real game text): first on the
# command line with no display (exit 0 and the counts, then 1 without writing over what it
# wrote), then from "Arquivo › Atualizar para nova versão…" in the window: the report, the
# panes named after the new companions, the line to review, and a save that would replace an
# existing file asks first (Cancelar keeps it, Substituir writes the same bytes the command
# line wrote).
source "$(dirname "$0")/lib/comum.bash" "$@"

dados=$(cd "$E2E_LIB/../../data/jogos" && pwd)
mkdir -p "$TRABALHO/v1" "$TRABALHO/v2" "$TRABALHO/cli"
# Seventeen numbered copies of the freeciv fixture (Windows-1252, CR LF): every line its own.
python3 - "$dados" "$TRABALHO" <<'PY'
import sys
dados, trab = sys.argv[1], sys.argv[2]
def le(n):
    return open(f"{dados}/freeciv_{n}.txt", "rb").read().split(b"\r\n")[:-1]
en, br = le("EN"), le("BR")
def copia(linhas):
    return [b"%d. %s" % (k, l) for k in range(17) for l in linhas]
ven, vbr = copia(en), copia(br)
novo = [b"A new line at the top"] + ven[:100] + [ven[100] + b" now"] + ven[101:30000] + ven[30001:]
for nome, linhas in (("v1/jogo_EN.txt", ven), ("v1/jogo_BR.txt", vbr), ("v2/jogo_EN.txt", novo)):
    open(f"{trab}/{nome}", "wb").write(b"".join(l + b"\r\n" for l in linhas))
PY
pt="Arquivo em Português"

passo "linha de comando sem display"
saida=$(env -u DISPLAY -u QT_QPA_PLATFORM "$E2E_EXE" --atualizar-versao "$TRABALHO/v1/jogo_EN.txt" \
  "$TRABALHO/v2/jogo_EN.txt" --saida "$TRABALHO/cli" --relatorio "$TRABALHO/cli/r.json") ||
  falha "a atualização pela linha de comando falhou: $saida"
grep -q '^50.998 inalteradas (0 movidas), 1 alteradas a revisar, 1 novas, 1 removidas$' <<<"$saida" ||
  falha "contagens inesperadas: $saida"
[ -s "$TRABALHO/cli/jogo_BR.txt" ] || falha "o novo português não foi gravado"
[ -s "$TRABALHO/cli/.velarune/jogo_BR.txt.json" ] || falha "as linhas a revisar não foram guardadas"
cp "$TRABALHO/cli/jogo_BR.txt" "$TRABALHO/cli_BR.copia"
if erro=$(env -u DISPLAY "$E2E_EXE" --atualizar-versao "$TRABALHO/v1/jogo_EN.txt" \
  "$TRABALHO/v2/jogo_EN.txt" --saida "$TRABALHO/cli" 2>&1 >/dev/null); then
  falha "a segunda atualização devia recusar"
else
  [ $? -eq 1 ] || falha "código de saída inesperado"
fi
grep -q 'já existe, e nada foi gravado' <<<"$erro" || falha "motivo inesperado: $erro"
cmp -s "$TRABALHO/cli/jogo_BR.txt" "$TRABALHO/cli_BR.copia" || falha "o arquivo foi alterado"

passo "janela: Arquivo › Atualizar para nova versão…"
# A file by the new Portuguese name is there already: the update writes nothing over it.
printf 'de outra pessoa\r\n' >"$TRABALHO/v2/jogo_BR.txt"
inicia_programa "$TRABALHO/v1/jogo_EN.txt" "$TRABALHO/v1/jogo_BR.txt"
cabecalho_e "$pt" "$TRABALHO/v1/jogo_BR.txt" || falha "o português antigo não abriu"
menu "Arquivo" "Atualizar para nova versão"
dialogo_arquivo '^Arquivo inglês da nova versão' "$TRABALHO/v2/jogo_EN.txt"
espera_janela '^Relatório da atualização$' 30 >/dev/null
a11y wait "Relatório da atualização" 'Removidas: 1' 10 >/dev/null || falha "o relatório não diz o que saiu"
[ -z "${VELARUNE_E2E_ARTEFATOS:-}" ] || import -window root "$VELARUNE_E2E_ARTEFATOS/$E2E_NOME.png"
tecla Escape
espera_sem_janela '^Relatório da atualização$'
espera 10 "o português com o nome novo" cabecalho_e "$pt" "$TRABALHO/v2/jogo_BR.txt"
modificado || falha "o texto atualizado devia estar modificado"
confere_arquivo "$TRABALHO/v2/jogo_BR.txt" $'de outra pessoa\r\n'
[ -e "$TRABALHO/v2/.velarune" ] && falha "as marcas foram gravadas antes de salvar"

passo "F8 vai à linha a revisar"
ativa_janela
clica_linha "$pt" 0
espera_cursor "$pt" "0 0"
tecla F8
espera_cursor "$pt" "101 0"
passo "a dica da faixa mostra o inglês antigo e o novo"
read -r x y w h < <(a11y extents "Comparação" text) || falha "sem a faixa"
xdotool mousemove $((x + 40)) $((y + 8))
sleep 0.2
xdotool mousemove $((x + 44)) $((y + 9))
dica() { a11y dump | grep -A2 '^tool tip|A revisar: o inglês mudou na nova versão\.$'; }
espera 10 "a dica da linha a revisar" dica
dica | grep -q '^Agora: .* did not vote\. now|' || falha "a dica não mostra o inglês novo: $(dica)"
[ -z "${VELARUNE_E2E_ARTEFATOS:-}" ] || import -window root "$VELARUNE_E2E_ARTEFATOS/${E2E_NOME}_dica.png"

passo "salvar sobre o arquivo que existe pergunta antes"
tecla ctrl+s
espera_janela '^Velarune$' 15 >/dev/null
a11y achar label 'jogo_BR\.txt já existe' 10 >/dev/null || falha "a pergunta não apareceu"
responde_pergunta '^Velarune$' '^&?Cancelar$'
confere_arquivo "$TRABALHO/v2/jogo_BR.txt" $'de outra pessoa\r\n'
ativa_janela
clica_linha "$pt" 101
tecla ctrl+s
a11y achar label 'jogo_BR\.txt já existe' 15 >/dev/null || falha "a pergunta não voltou"
responde_pergunta '^Velarune$' '^&?Substituir$'
espera 20 "o português gravado" cmp -s "$TRABALHO/v2/jogo_BR.txt" "$TRABALHO/cli_BR.copia"
espera 10 "as linhas a revisar guardadas" test -s "$TRABALHO/v2/.velarune/jogo_BR.txt.json"
passo "ok"
