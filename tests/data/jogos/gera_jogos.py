#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds line-parallel fixtures of real game text from the translation catalogues that
Debian's game packages ship.

Each catalogue (a gettext .mo file) maps an English message to its translation. An entry
whose English text, Spanish translation and Brazilian Portuguese translation are all present,
all one line, and all writable in Windows-1252 becomes line N of <nome>_EN.txt, <nome>_SP.txt and
<nome>_BR.txt (CR LF line ends, Windows-1252, as the games these files stand for write them).
Context-qualified and plural entries keep their singular form. The order is the catalogue's
own (sorted by English text, as .mo files are), the first --linhas entries kept.

Usage: gera_jogos.py [--pacotes DIR] [--saida DIR]
  --pacotes: a folder holding the downloaded .deb files; without it they are fetched with
             `apt-get download` into a scratch folder (no installation).

The committed fixtures and their sources (both games GPL-2.0-or-later, like their
translations; see each package's /usr/share/doc/<package>/copyright):
  freeciv_*.txt   freeciv-data 3.0.6-1+deb12u1, freeciv-core.mo (es, pt_BR)
  wesnoth_*.txt   wesnoth-1.16-data 1:1.16.9-1, wesnoth-units.mo + wesnoth-lib.mo (es, pt_BR)
"""
import argparse
import glob
import os
import struct
import subprocess
import sys
import tempfile

FONTES = {
    "freeciv": ("freeciv-data", ["usr/share/locale/{l}/LC_MESSAGES/freeciv-core.mo"]),
    "wesnoth": ("wesnoth-1.16-data",
                ["usr/share/games/wesnoth/1.16/locale/{l}/LC_MESSAGES/wesnoth-units.mo",
                 "usr/share/games/wesnoth/1.16/locale/{l}/LC_MESSAGES/wesnoth-lib.mo"]),
}
LINHAS = 3000


def le_mo(caminho):
    """The catalogue's entries as {english: translation}, singular forms only."""
    with open(caminho, "rb") as f:
        dados = f.read()
    magico = struct.unpack("<I", dados[:4])[0]
    ordem = "<" if magico == 0x950412DE else ">"
    _, n, orig, trad = struct.unpack(ordem + "4I", dados[4:20])
    saida = {}
    for i in range(n):
        lo, po = struct.unpack(ordem + "2I", dados[orig + 8 * i:orig + 8 * i + 8])
        lt, pt = struct.unpack(ordem + "2I", dados[trad + 8 * i:trad + 8 * i + 8])
        chave = dados[po:po + lo]
        if not chave:
            continue  # the header
        chave = chave.split(b"\x04")[-1].split(b"\x00")[0]  # context, plural forms
        texto = dados[pt:pt + lt].split(b"\x00")[0]
        try:
            saida.setdefault(chave.decode("utf-8"), texto.decode("utf-8"))
        except UnicodeDecodeError:
            pass
    return saida


def serve(texto):
    if not texto.strip() or "\n" in texto or "\r" in texto:
        return False
    try:
        texto.encode("cp1252")
    except UnicodeEncodeError:
        return False
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pacotes")
    ap.add_argument("--saida", default=os.path.dirname(os.path.abspath(__file__)))
    ap.add_argument("--linhas", type=int, default=LINHAS)
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        pacotes = args.pacotes or tmp
        if not args.pacotes:
            subprocess.run(["apt-get", "download"] + [p for p, _ in FONTES.values()],
                           cwd=tmp, check=True)
        for nome, (pacote, mos) in FONTES.items():
            deb = glob.glob(os.path.join(pacotes, pacote + "_*.deb"))
            if not deb:
                sys.exit(f"{pacote}: .deb not found in {pacotes}")
            raiz = os.path.join(tmp, "x-" + nome)
            subprocess.run(["dpkg-deb", "-x", deb[0], raiz], check=True)
            es, br = {}, {}
            for mo in mos:
                es.update(le_mo(os.path.join(raiz, mo.format(l="es"))))
                br.update(le_mo(os.path.join(raiz, mo.format(l="pt_BR"))))
            linhas = []
            for en in sorted(br):
                if en in es and serve(en) and serve(es[en]) and serve(br[en]) and br[en] != "":
                    linhas.append((en, es[en], br[en]))
            linhas = linhas[:args.linhas]
            for sufixo, col in (("_EN", 0), ("_SP", 1), ("_BR", 2)):
                with open(os.path.join(args.saida, nome + sufixo + ".txt"), "wb") as f:
                    f.write(b"".join(l[col].encode("cp1252") + b"\r\n" for l in linhas))
            print(f"{nome}: {len(linhas)} entries")


if __name__ == "__main__":
    main()
