#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence's SPDX line at the top of every source file of the repository that lacks it:
# "// SPDX-License-Identifier: GPL-3.0-or-later" in C++ (and the templates the build turns into
# C++ or resource scripts), "# SPDX-License-Identifier: GPL-3.0-or-later" in shell, Python and
# CMake files, after the "#!" line where there is one. A file that has the line in its first
# lines is left as it is, so a second run changes nothing.
#
#   scripts/spdx.sh            add the line where it is missing
#   scripts/spdx.sh --check    only list the files that lack it (status 1 when any does)
set -euo pipefail
cd "$(dirname "$0")/.."

readonly line_text='SPDX-License-Identifier: GPL-3.0-or-later'
check=0
[ "${1:-}" = "--check" ] && check=1

comment_for() {
    case "$1" in
    *.cpp | *.h | *.cpp.in | *.h.in | *.rc.in) echo '//' ;;
    *.sh | *.bash | *.py | *.cmake | */CMakeLists.txt | CMakeLists.txt) echo '#' ;;
    *) ;;
    esac
}

missing=0
# Tracked files only: nothing of a build folder or of another tree is touched.
while IFS= read -r -d '' file; do
    mark=$(comment_for "$file")
    [ -n "$mark" ] || continue
    [ -f "$file" ] || continue
    head -n 3 "$file" | grep -q "SPDX-License-Identifier" && continue
    missing=1
    if [ "$check" -eq 1 ]; then
        echo "$file"
        continue
    fi
    tmp=$(mktemp)
    if head -n 1 "$file" | grep -q '^#!'; then
        { head -n 1 "$file"; printf '%s %s\n' "$mark" "$line_text"; tail -n +2 "$file"; } >"$tmp"
    else
        { printf '%s %s\n' "$mark" "$line_text"; cat "$file"; } >"$tmp"
    fi
    # The file keeps its mode (scripts stay executable) and its inode.
    cat "$tmp" >"$file"
    rm -f "$tmp"
    echo "added: $file"
done < <(git ls-files -z -- src tests bench fuzz scripts cmake resources CMakeLists.txt \
    '*.cmake' '*/CMakeLists.txt')

[ "$check" -eq 0 ] || exit "$missing"
