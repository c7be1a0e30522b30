#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the spelling fixture from the real game text of tests/data/jogos/.

Out of the line-parallel wesnoth and freeciv fixtures (Debian's wesnoth-1.16-data and
freeciv-data catalogues, GPL-2.0-or-later; see tests/data/jogos/gera_jogos.py) it draws, with a
fixed seed, entries whose Brazilian Portuguese line is a translation (not the English text
again) of at most MAX_CARACTERES characters, and writes:

  jogos_EN.txt, jogos_BR.txt  line-parallel (Windows-1252, CR LF, as the games' files are):
                              lines 1-300 the translators' lines as they stand, lines 301-400
                              other lines, each with one word mistyped;
  erros.tsv                   per mistyped line (UTF-8, tab-separated): the line number (from
                              1), the word as mistyped, the word as the translator wrote it.

The typos are the ones translators make: most often an accent or cedilla left out ("voce",
"acao"), otherwise two letters swapped, a letter left out, a letter doubled, or a key next to
the right one. A typo is kept only when the pt_BR dictionary of Debian's hunspell-pt-br
package (read with the `hunspell` command) holds the right word and not the mistyped one: a
typo that makes another real word is no spelling error.

The translators' own slips found in the drawn lines are kept out (FORA, with the right word
for each), so the correct set is correct text; nothing else is chosen by hand.

Usage: gera_ortografia.py [--saida DIR]
"""
import argparse
import os
import random
import re
import subprocess
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))
JOGOS = os.path.join(AQUI, "..", "jogos")
DICIONARIO = "/usr/share/hunspell/pt_BR"
SEMENTE = 20260102
CORRETAS = 300
COM_ERRO = 100
MAX_CARACTERES = 200

# The translators' own slips found in the drawn lines (each the word as it stands in the
# Brazilian Portuguese line, then the right one): lines holding one are not drawn.
FORA = {
    "difícies": "difíceis", "cidaãos": "cidadãos", "wdget": "widget", "aconteu": "aconteceu",
    "rapido": "rápido", "personaliizadas": "personalizadas",
}

PALAVRA = re.compile(r"[^\W\d_]+(?:['\u2019-][^\W\d_]+)*")
ACENTOS = {
    "á": "a", "à": "a", "â": "a", "ã": "a", "é": "e", "ê": "e", "í": "i", "ó": "o", "ô": "o",
    "õ": "o", "ú": "u", "ü": "u", "ç": "c",
}
ACENTOS.update({k.upper(): v.upper() for k, v in list(ACENTOS.items())})
# Neighbouring keys on a Brazilian ABNT2 keyboard (letters only).
VIZINHAS = {
    "q": "wa", "w": "qes", "e": "wrd", "r": "etf", "t": "ryg", "y": "tuh", "u": "yij",
    "i": "uok", "o": "ipl", "p": "o", "a": "qsz", "s": "awdz", "d": "sefx", "f": "drgc",
    "g": "fthv", "h": "gyjb", "j": "hukn", "k": "jilm", "l": "kop", "z": "asx", "x": "zdc",
    "c": "xfv", "v": "cgb", "b": "vhn", "n": "bjm", "m": "nk",
}


def le(caminho):
    with open(caminho, "rb") as f:
        return [l.decode("cp1252") for l in f.read().split(b"\r\n")[:-1]]


def erradas(palavras):
    """The words the pt_BR dictionary does not hold, asked of hunspell in one go."""
    entrada = "\n".join(palavras) + "\n"
    r = subprocess.run(["hunspell", "-d", DICIONARIO, "-i", "utf-8", "-l"], input=entrada,
                       capture_output=True, text=True, encoding="utf-8", check=True)
    return set(r.stdout.split("\n")) - {""}


def candidatos(palavra, acento, sorteio):
    """The ways of mistyping one word, in the order they are tried: a dropped accent first
    when the draw asked for one, then one other slip."""
    saida = []
    acentuadas = [i for i, c in enumerate(palavra) if c in ACENTOS]
    if acento and acentuadas:
        i = sorteio.choice(acentuadas)
        saida.append(palavra[:i] + ACENTOS[palavra[i]] + palavra[i + 1:])
    tipo = sorteio.choice(["troca", "falta", "dobra", "vizinha"])
    i = sorteio.randrange(1, len(palavra) - 1)
    if tipo == "troca" and palavra[i] != palavra[i + 1]:
        saida.append(palavra[:i] + palavra[i + 1] + palavra[i] + palavra[i + 2:])
    elif tipo == "falta":
        saida.append(palavra[:i] + palavra[i + 1:])
    elif tipo == "dobra":
        saida.append(palavra[:i] + palavra[i] + palavra[i:])
    elif palavra[i].lower() in VIZINHAS:
        saida.append(palavra[:i] + sorteio.choice(VIZINHAS[palavra[i].lower()]) +
                     palavra[i + 1:])
    return saida


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--saida", default=AQUI)
    args = ap.parse_args()

    entradas = []
    for jogo in ("wesnoth", "freeciv"):
        en = le(os.path.join(JOGOS, jogo + "_EN.txt"))
        br = le(os.path.join(JOGOS, jogo + "_BR.txt"))
        for e, b in zip(en, br):
            if (b.strip() and b.strip() != e.strip() and len(b) <= MAX_CARACTERES and
                    PALAVRA.search(b)):
                entradas.append((e, b))
    sorteio = random.Random(SEMENTE)
    sorteio.shuffle(entradas)

    limpas = [x for x in entradas if not any(m.group() in FORA for m in PALAVRA.finditer(x[1]))]
    corretas = limpas[:CORRETAS]
    resto = limpas[CORRETAS:]

    # Per candidate line: the word to mistype and its typos, all checked in one go.
    planos = []
    for e, b in resto:
        palavras = [m for m in PALAVRA.finditer(b)
                    if len(m.group()) >= 3 and m.group() != m.group().upper()]
        if not palavras:
            continue
        # Mostly an accent left out, where the line has an accented word.
        acentuadas = [m for m in palavras if any(c in ACENTOS for c in m.group())]
        acento = bool(acentuadas) and sorteio.random() < 0.85
        m = sorteio.choice(acentuadas if acento else palavras)
        planos.append((e, b, m, candidatos(m.group(), acento, sorteio)))
    todas = {m.group() for _, _, m, _ in planos} | {c for *_, cs in planos for c in cs}
    ruins = erradas(sorted(todas))

    com_erro = []
    for e, b, m, cs in planos:
        if m.group() in ruins:
            continue
        for c in cs:
            if c not in ruins:
                continue
            try:
                c.encode("cp1252")
            except UnicodeEncodeError:
                continue
            com_erro.append((e, b[:m.start()] + c + b[m.end():], c, m.group()))
            break
        if len(com_erro) == COM_ERRO:
            break
    if len(corretas) < CORRETAS or len(com_erro) < COM_ERRO:
        sys.exit("not enough lines drawn")

    with open(os.path.join(args.saida, "jogos_EN.txt"), "wb") as f:
        f.write(b"".join(x[0].encode("cp1252") + b"\r\n" for x in corretas + com_erro))
    with open(os.path.join(args.saida, "jogos_BR.txt"), "wb") as f:
        f.write(b"".join(x[1].encode("cp1252") + b"\r\n"
                         for x in [(c[0], c[1]) for c in corretas] + com_erro))
    with open(os.path.join(args.saida, "erros.tsv"), "w", encoding="utf-8", newline="\n") as f:
        for n, (_, _, errada, certa) in enumerate(com_erro, start=CORRETAS + 1):
            f.write(f"{n}\t{errada}\t{certa}\n")
    acentos = sum(1 for *_, errada, certa in com_erro
                  if len(errada) == len(certa) and
                  any(ACENTOS.get(a) == z for a, z in zip(certa, errada)))
    print(f"{len(corretas)} correct lines, {len(com_erro)} with a typo ({acentos} dropped accents)")


if __name__ == "__main__":
    main()
