#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the UTF-16 fixtures from basico.tmx: both byte orders with a byte-order mark and
# without one, each declaring UTF-16 as such files do.
set -euo pipefail
cd "$(dirname "$0")"
texto=$(sed 's/encoding="UTF-8"/encoding="UTF-16"/' basico.tmx)
printf '%s\n' "$texto" | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > utf16le_bom.tmx
printf '%s\n' "$texto" | iconv -f UTF-8 -t UTF-16BE | { printf '\xfe\xff'; cat; } > utf16be_bom.tmx
printf '%s\n' "$texto" | iconv -f UTF-8 -t UTF-16LE > utf16le_sem_bom.tmx
printf '%s\n' "$texto" | iconv -f UTF-8 -t UTF-16BE > utf16be_sem_bom.tmx
