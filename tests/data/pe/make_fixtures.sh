#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the small Windows program files that the version-information tests read.
# Needs only the mingw-w64 binutils (Debian: binutils-mingw-w64) and a C preprocessor for
# windres. The outputs are committed; run this again only to change a fixture.
#
#   app64.exe       PE32+ program, two translations; the string tables are stored in the
#                   opposite order to the translation list, so only the translation decides;
#                   keys in the usual resource-compiler casing (LegalCopyright ...)
#   app32.exe       PE32 program, printer driver, mask 0x15 hides three of the six flags
#   fonte.exe       PE32+ program, TrueType font, some flags, only FileVersion filled
#   vxd.exe         PE32 program, virtual device 0x1234, every flag set but the mask empty
#   estatica.exe    PE32+ program, static-link library
#   biblioteca.dll  PE32+ library with a full version resource (a library never counts)
#   sem_versao.exe  PE32+ program with a resource section but no version resource
set -eu

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat > entrada.s <<'ASM'
.text
.globl _start
_start:
    xor %eax, %eax
    ret
ASM

x86_64-w64-mingw32-as -o e64.o entrada.s
i686-w64-mingw32-as -o e32.o entrada.s

# versao <name> <filetype> <subtype> <mask> <flags> <string blocks and translation>
versao() {
    cat > "$1.rc" <<RC
1 VERSIONINFO
FILEVERSION 1,2,0,581
PRODUCTVERSION 1,2,0,0
FILEFLAGSMASK $4
FILEFLAGS $5
FILEOS 0x40004
FILETYPE $2
FILESUBTYPE $3
BEGIN
$6
END
RC
}

# liga <bits> <name> <output> [extra ld options]
liga() {
    bits=$1 name=$2 out=$3
    shift 3
    if [ "$bits" = 64 ]; then tc=x86_64-w64-mingw32; else tc=i686-w64-mingw32; fi
    "$tc-windres" --preprocessor=cpp -i "$name.rc" -o "$name.res.o"
    "$tc-ld" -s --no-insert-timestamp -e _start --subsystem windows "$@" -o "$here/$out" "e$bits.o" "$name.res.o"
}

versao app64 1 0 0x3f 0x3f '
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904B0"
    BEGIN
      VALUE "CompanyName", "Second Company\0"
      VALUE "FileDescription", "Second description\0"
      VALUE "FileVersion", "9.9.9.9\0"
      VALUE "ProductName", "Second product\0"
    END
    BLOCK "041604E4"
    BEGIN
      VALUE "CompanyName", L"Tradu\x00e7\x00f5es Aur\x00e9lio\0"
      VALUE "FileDescription", "Editor de textos de jogos\0"
      VALUE "FileVersion", "1.2.0.581\0"
      VALUE "InternalName", "Velarune\0"
      VALUE "LegalCopyright", L"\x00a9 2024 Aur\x00e9lio\0"
      VALUE "LegalTrademarks", "Velarune(R)\0"
      VALUE "OriginalFilename", "Velarune.exe\0"
      VALUE "ProductName", "Velarune\0"
      VALUE "ProductVersion", "1.2\0"
      VALUE "Comments", "Para tradutores\0"
      VALUE "SpecialBuild", "Especial\0"
      VALUE "PrivateBuild", "Privada\0"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x416, 1252, 0x409, 1200
  END'
liga 64 app64 app64.exe

umas='
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904B0"
    BEGIN
      VALUE "FileVersion", "3.1.4.1\0"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1200
  END'

versao app32 3 1 0x15 0x3f "$umas"
liga 32 app32 app32.exe

versao fonte 4 3 0x3f 0x2a "$umas"
liga 64 fonte fonte.exe

versao vxd 5 0x1234 0 0x3f "$umas"
liga 32 vxd vxd.exe

versao estatica 7 0 0x3f 0 "$umas"
liga 64 estatica estatica.exe

versao biblioteca 2 0 0x3f 0x3f "$umas"
liga 64 biblioteca biblioteca.dll --dll

printf '1 RCDATA\nBEGIN\n  "dados", 0x1234\nEND\n' > sem_versao.rc
liga 64 sem_versao sem_versao.exe
