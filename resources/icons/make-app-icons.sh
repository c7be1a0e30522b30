#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the program icon's bitmaps under hicolor/ with ImageMagick, from the same shapes as
# velarune.svg (a 48-unit grid, here at 16 pixels a unit). Debian's ImageMagick reads no SVG
# without its extra coders, so the shapes are drawn rather than the file rasterised. Run it
# again after changing the SVG and commit both.
set -euo pipefail
cd "$(dirname "$0")"
big=$(mktemp --suffix=.png)
trap 'rm -f "$big"' EXIT
convert -size 768x768 gradient:'#3a8fd1-#174a7c' \
    \( -size 768x768 xc:black -fill white -draw 'roundrectangle 32,32 735,735 128,128' \) \
    -alpha off -compose CopyOpacity -composite -compose Over \
    -fill '#ffffff' -draw 'polygon 376,112 376,528 136,528' \
    -fill '#d6e6f5' -draw 'polygon 424,176 424,528 616,528' \
    -fill '#2a6fae' -draw 'rectangle 272,304 351,335' -draw 'rectangle 232,384 351,415' \
    -fill '#3f9b4b' -draw 'rectangle 192,464 351,495' \
    -fill '#f2a33a' -draw 'polygon 112,560 656,560 576,656 192,656' \
    PNG32:"$big"
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}"
    convert "$big" -filter Lanczos -resize "${size}x${size}" -strip \
        PNG32:"hicolor/${size}x${size}/velarune.png"
done
