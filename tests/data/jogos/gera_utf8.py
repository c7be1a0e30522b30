#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the UTF-8 fixture of real game text from the Windows-1252 one.

Many games write their language files in UTF-8 with LF line ends. wesnoth_utf8_BR.txt is
wesnoth_BR.txt (built by gera_jogos.py from Debian's wesnoth-1.16-data 1:1.16.9-1,
wesnoth-units.mo + wesnoth-lib.mo, pt_BR; GPL-2.0-or-later) with the same lines, decoded from
Windows-1252 and written as UTF-8 without a byte-order mark, every line ending in LF. Tests
that need the other forms (a byte-order mark, CR LF, UTF-16) make them from this file.

Usage: gera_utf8.py [--pasta DIR]   (default: this script's folder)
"""
import argparse
import os


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--pasta", default=os.path.dirname(os.path.abspath(__file__)))
    a = ap.parse_args()
    with open(os.path.join(a.pasta, "wesnoth_BR.txt"), "rb") as f:
        texto = f.read().decode("cp1252")
    linhas = texto.split("\r\n")
    if linhas and linhas[-1] == "":
        linhas.pop()
    with open(os.path.join(a.pasta, "wesnoth_utf8_BR.txt"), "wb") as f:
        f.write("".join(l + "\n" for l in linhas).encode("utf-8"))


if __name__ == "__main__":
    main()
