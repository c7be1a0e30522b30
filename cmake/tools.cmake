# Game text tools: build settings of the NwN dictionary launcher.

# Where users are sent to download the NwN dictionary when it is not installed. Set it for a
# release build, e.g. -DVELARUNE_DICIONARIO_URL=https://.../glossavel.zip
set(VELARUNE_DICIONARIO_URL "https://example.invalid/glossavel.zip"
    CACHE STRING "Download address of the NwN dictionary archive, shown when it is not installed")
target_compile_definitions(velarune_ui PRIVATE
  "VELARUNE_DICIONARIO_URL=\"${VELARUNE_DICIONARIO_URL}\"")
