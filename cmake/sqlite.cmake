# SPDX-License-Identifier: GPL-3.0-or-later
# The translation memory keeps its pairs in SQLite, through the library's C interface (Debian
# libsqlite3-dev; its build has FTS5, which the candidate index needs).
find_package(SQLite3 REQUIRED)
target_link_libraries(velarune_memoria PUBLIC SQLite::SQLite3)
