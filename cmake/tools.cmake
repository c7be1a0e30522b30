# SPDX-License-Identifier: GPL-3.0-or-later
# Game text tools: build settings of the NwN dictionary launcher.

# Where users are sent to download the NwN dictionary when it is not installed, e.g.
# -DVELARUNE_ENDERECO_DICIONARIO=https://.../glossavel.zip. Empty: the dictionary's section of
# the help page the program installs, which says how to get it.
set(VELARUNE_ENDERECO_DICIONARIO "" CACHE STRING
    "Download address of the NwN dictionary archive, shown when it is not installed")
target_compile_definitions(velarune_ui PRIVATE
  "VELARUNE_DICIONARIO_URL=\"${VELARUNE_ENDERECO_DICIONARIO}\"")
