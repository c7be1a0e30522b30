#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds line-parallel fixtures of real game text that carry the games' own codes, for the
check profiles: only entries whose English text holds a code character ($ % < { [ \\ ^ §) are
kept, so nearly every line puts the profile's rules to work.

Same format and filters as gera_jogos.py (Windows-1252, CR LF, one line per entry, all three
languages present), from other catalogues of the same Debian packages:
  wesnoth_codigos_*.txt   wesnoth-1.16-data 1:1.16.9-1: wesnoth.mo, wesnoth-help.mo,
                          wesnoth-multiplayer.mo, wesnoth-editor.mo, wesnoth-tutorial.mo,
                          wesnoth-anl.mo, wesnoth-wc.mo (es, pt_BR)
  freeciv_codigos_*.txt   freeciv-data 3.0.6-1+deb12u1: freeciv-core.mo, freeciv-nations.mo
                          (es, pt_BR), the entries gera_jogos.py's first 3000 leave out
  pingus_*.txt            pingus-data 0.7.6-5.1: data/po/es.po, data/po/pt_BR.po, every entry
                          (not only those with codes: the game's text is mostly prose)
The three games and their translations are GPL-2.0-or-later (see each package's copyright
file).

Usage: gera_codigos.py [--pacotes DIR] [--saida DIR] [--linhas N]
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gera_jogos import le_mo, serve  # noqa: E402

W = "usr/share/games/wesnoth/1.16/locale/{l}/LC_MESSAGES/"
FONTES = {
    "wesnoth_codigos": ("wesnoth-1.16-data",
                        [W + m for m in ("wesnoth.mo", "wesnoth-help.mo", "wesnoth-multiplayer.mo",
                                         "wesnoth-editor.mo", "wesnoth-tutorial.mo",
                                         "wesnoth-anl.mo", "wesnoth-wc.mo")], 0),
    "freeciv_codigos": ("freeciv-data",
                        ["usr/share/locale/{l}/LC_MESSAGES/freeciv-core.mo",
                         "usr/share/locale/{l}/LC_MESSAGES/freeciv-nations.mo"], 3000),
}
CODIGOS = set("$%<{[\\^\u00a7")
PINGUS = ("pingus-data", ["usr/share/games/pingus/data/po/{l}.po"])


def le_po(caminho):
    """A .po file's entries as {english: translation}: singular forms, no fuzzy ones."""
    def texto(linha):
        corpo = linha[linha.index('"') + 1:linha.rindex('"')]
        return (corpo.replace('\\n', '\n').replace('\\t', '\t').replace('\\"', '"')
                .replace('\\\\', '\\'))
    saida = {}
    with open(caminho, encoding="utf-8") as f:
        blocos = f.read().split("\n\n")
    for bloco in blocos:
        linhas = bloco.splitlines()
        if any(l.startswith("#,") and "fuzzy" in l for l in linhas):
            continue
        campo, partes = None, {"msgid": "", "msgstr": ""}
        for l in linhas:
            if l.startswith("msgid "):
                campo = "msgid"
            elif l.startswith("msgstr ") or l.startswith("msgstr[0] "):
                campo = "msgstr"
            elif l.startswith("msgid_plural") or l.startswith("msgstr[") or l.startswith("msgctxt"):
                campo = None
                continue
            elif not l.startswith('"'):
                continue
            if campo:
                partes[campo] += texto(l)
        if partes["msgid"] and partes["msgstr"]:
            saida.setdefault(partes["msgid"], partes["msgstr"])
    return saida
LINHAS = 3000


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pacotes")
    ap.add_argument("--saida", default=os.path.dirname(os.path.abspath(__file__)))
    ap.add_argument("--linhas", type=int, default=LINHAS)
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        pacotes = args.pacotes or tmp
        if not args.pacotes:
            subprocess.run(["apt-get", "download"] +
                           sorted({p for p, _, _ in FONTES.values()} | {PINGUS[0]}),
                           cwd=tmp, check=True)
        for nome, (pacote, mos, pula) in FONTES.items():
            deb = glob.glob(os.path.join(pacotes, pacote + "_*.deb"))
            if not deb:
                sys.exit(f"{pacote}: .deb not found in {pacotes}")
            raiz = os.path.join(tmp, "x-" + nome)
            subprocess.run(["dpkg-deb", "-x", deb[0], raiz], check=True)
            es, br = {}, {}
            for mo in mos:
                es.update(le_mo(os.path.join(raiz, mo.format(l="es"))))
                br.update(le_mo(os.path.join(raiz, mo.format(l="pt_BR"))))
            todas = [(en, es[en], br[en]) for en in sorted(br)
                     if en in es and serve(en) and serve(es[en]) and serve(br[en])]
            # gera_jogos.py keeps the first entries of the catalogue in the same order.
            linhas = [l for l in todas[pula:] if CODIGOS & set(l[0])][:args.linhas]
            for sufixo, col in (("_EN", 0), ("_SP", 1), ("_BR", 2)):
                with open(os.path.join(args.saida, nome + sufixo + ".txt"), "wb") as f:
                    f.write(b"".join(l[col].encode("cp1252") + b"\r\n" for l in linhas))
            print(f"{nome}: {len(linhas)} entries")
        deb = glob.glob(os.path.join(pacotes, PINGUS[0] + "_*.deb"))
        if not deb:
            sys.exit(f"{PINGUS[0]}: .deb not found in {pacotes}")
        raiz = os.path.join(tmp, "x-pingus")
        subprocess.run(["dpkg-deb", "-x", deb[0], raiz], check=True)
        es = le_po(os.path.join(raiz, PINGUS[1][0].format(l="es")))
        br = le_po(os.path.join(raiz, PINGUS[1][0].format(l="pt_BR")))
        linhas = [(en, es[en], br[en]) for en in sorted(br)
                  if en in es and serve(en) and serve(es[en]) and serve(br[en])][:args.linhas]
        for sufixo, col in (("_EN", 0), ("_SP", 1), ("_BR", 2)):
            with open(os.path.join(args.saida, "pingus" + sufixo + ".txt"), "wb") as f:
                f.write(b"".join(l[col].encode("cp1252") + b"\r\n" for l in linhas))
        print(f"pingus: {len(linhas)} entries")


if __name__ == "__main__":
    main()
