#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A file's own encoding, in a real X display: real game text whose Portuguese file is UTF-8 with
# a byte-order mark and LF line ends opens beside its Windows-1252 English companion (CR LF);
# each pane shows its encoding and its accents; what is typed into the Portuguese file, a
# character Windows-1252 lacks included, is saved in UTF-8, and every other line of the file
# stays byte for byte as it was. The English companion is left as it was. "Reabrir com a
# codificação..." reads the file again as Windows-1252 and back, the caret kept on its line.
source "$(dirname "$0")/lib/comum.bash" "$@"

dados="$(cd "$(dirname "$0")/../data/jogos" && pwd)"
mkdir -p "$TRABALHO/jogo"
ingles="$TRABALHO/jogo/unidades_EN.txt"
portugues="$TRABALHO/jogo/unidades_BR.txt"
# The first forty entries of the wesnoth fixtures: English in Windows-1252 (CR LF), Portuguese
# in UTF-8 with its mark (LF).
head -n 40 "$dados/wesnoth_EN.txt" >"$ingles"
{ printf '\xef\xbb\xbf'; head -n 40 "$dados/wesnoth_utf8_BR.txt"; } >"$portugues"
cp "$ingles" "$TRABALHO/ingles.orig"
cp "$portugues" "$TRABALHO/portugues.orig"

# The line with the first "ç": where a wrong decoding would show.
n=$(python3 - "$portugues" <<'PY'
import sys
linhas = open(sys.argv[1], encoding="utf-8-sig").read().split("\n")
print(next(i for i, l in enumerate(linhas) if "ç" in l))
PY
)
primeira=$(python3 -c 'import sys; print(open(sys.argv[1], encoding="utf-8-sig").read().split("\n")[int(sys.argv[2])])' "$portugues" "$n")

passo "abre o inglês e o companheiro em UTF-8"
inicia_programa
tecla ctrl+alt+i
dialogo_arquivo '^Abrir arquivo em Inglês \(_EN\)$' "$ingles"
espera 10 "o cabeçalho do português mostrar o arquivo" cabecalho_e "Arquivo em Português" "$portugues"
espera 10 "a codificação do português aparecer" com_rotulo '^Codificação: UTF-8 com BOM$'
espera 10 "a codificação do inglês aparecer" com_rotulo '^Codificação: Windows-1252$'
texto_pt=$(texto "Arquivo em Português")
grep -qF -- "$primeira" <<<"$texto_pt" || falha "a linha $n não aparece como no arquivo: $(sed -n "$((n + 1))p" <<<"$texto_pt")"
grep -q 'Ã' <<<"$texto_pt" && falha "o texto em UTF-8 aparece como Windows-1252"

passo "digita na linha $n, com um caractere fora do Windows-1252"
clica_linha "Arquivo em Português" "$n"
tecla Home
digita "✓ Aço "
espera_texto "Arquivo em Português" "✓ Aço $(literal "$primeira")" >/dev/null
espera 10 "o painel ficar modificado" modificado

passo "salva (Ctrl+S) e compara"
tecla ctrl+s
salvo() { ! modificado; }
espera 10 "o painel deixar de estar modificado" salvo
[ -z "${VELARUNE_E2E_ARTEFATOS:-}" ] || import -window root "$VELARUNE_E2E_ARTEFATOS/codificacao.png"
python3 - "$TRABALHO/portugues.orig" "$portugues" "$n" <<'PY' || falha "o arquivo salvo não é o esperado"
import sys
orig = open(sys.argv[1], "rb").read()
salvo = open(sys.argv[2], "rb").read()
n = int(sys.argv[3])
linhas = orig[3:].split(b"\n")
linhas[n] = "✓ Aço ".encode() + linhas[n]
esperado = b"\xef\xbb\xbf" + b"\n".join(linhas)
if salvo != esperado:
    for i, (a, b) in enumerate(zip(esperado.split(b"\n"), salvo.split(b"\n"))):
        if a != b:
            print(f"linha {i}: esperado {a[:80]!r}, salvo {b[:80]!r}", file=sys.stderr)
            break
    sys.exit(1)
PY
# Every line but the edited one, byte for byte.
cmp <(sed "$((n + 1))d" "$TRABALHO/portugues.orig") <(sed "$((n + 1))d" "$portugues") ||
  falha "as linhas não editadas mudaram"
cmp "$TRABALHO/ingles.orig" "$ingles" || falha "o arquivo em inglês mudou"

passo "reabre como Windows-1252 e de volta como UTF-8 com BOM"
salvo_agora="$TRABALHO/portugues.salvo"
cp "$portugues" "$salvo_agora"
clica_linha "Arquivo em Português" "$n"
menu Painel "Reabrir com a codificação..."
espera_janela '^Reabrir com a codificação$' 10 >/dev/null
[ -z "${VELARUNE_E2E_ARTEFATOS:-}" ] || import -window root "$VELARUNE_E2E_ARTEFATOS/codificacao_reabrir.png"
# The list opens on the pane's encoding; Windows-1252 is its first entry.
tecla Home Return
espera_sem_janela '^Reabrir com a codificação$'
espera 10 "a codificação mudar para Windows-1252" com_rotulo '^Codificação: Windows-1252$'
espera_texto "Arquivo em Português" 'âœ“ AÃ§o ' >/dev/null
espera_cursor "Arquivo em Português" "$n 0"
menu Painel "Reabrir com a codificação..."
espera_janela '^Reabrir com a codificação$' 10 >/dev/null
tecla Home Down Down Return
espera_sem_janela '^Reabrir com a codificação$'
espera 10 "a codificação voltar a UTF-8 com BOM" com_rotulo '^Codificação: UTF-8 com BOM$'
espera_texto "Arquivo em Português" "✓ Aço $(literal "$primeira")" >/dev/null
cmp "$salvo_agora" "$portugues" || falha "reabrir mudou o arquivo"

menu Arquivo Sair
espera_fim
passo ok
