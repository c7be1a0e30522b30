// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace vr {

// A settings file read and written key by key, like the Windows profile functions: every read
// opens the file, every write rewrites it at once; nothing is cached. Section and key names
// match without regard to letter case; values are stored exactly as given.
//
// The dialect, as read:
// - a line whose text (blanks trimmed) starts with "[" and holds a "]" opens a section; the
//   name lies between the "[" and the last "]", blanks trimmed;
// - a line holding "=" inside a section is a key: the name before the first "=", the value
//   after it, both with surrounding blanks (space, tab, CR, LF, VT, FF) trimmed; then, as
//   the profile functions do, one pair of enclosing quotes (double or single, the same at both
//   ends) is dropped, so a hand-edited `Width = "900"` reads as 900;
// - lines starting with ";" or "#", blank lines, lines before the first section and any other
//   text are kept as they are and never matched;
// - a section may appear more than once: the first occurrence of the key in any of them
//   counts, for reading and for replacing alike;
// - each line is decoded as UTF-8 when it is valid UTF-8 and as Windows-1252 otherwise, so a
//   file edited by hand in either encoding (or a mix of both) reads correctly; a UTF-8 byte
//   order mark at the start is skipped.
//
// And as written (the whole file is replaced atomically, as UTF-8):
// - a key present is replaced in its line, keeping the text up to the "=" and the blanks
//   after it ("Width = 800" becomes "Width = 1024");
// - a missing key goes right after the last key of the first section of that name (right
//   after the header when it has none); a missing section goes at the end of the file after
//   a blank line, as "[Section]" followed by "Key=Value";
// - every other line stays as it was, in order; lines read as Windows-1252 are rewritten in
//   UTF-8;
// - new lines end with the line break the file already uses (that of its first line), CR LF
//   for a new file or one without any line break; a byte order mark is kept when present;
// - a value that would not read back as it is (blanks at either end, or enclosed in a pair of
//   quotes) is written inside double quotes, which the reader drops again: every value the
//   program writes reads back unchanged;
// - a value, section or key name is written up to its first line break or NUL character: a
//   profile line cannot hold more, and writing the rest would plant stray lines (or a forged
//   key) in the file.
class IniFile {
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

    // Values longer than 2047 characters come back cut to 2047 (never in the middle of a
    // surrogate pair). As with the profile functions, the default is given back with its
    // trailing blanks removed and cut the same way.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // "0x"/"0X" becomes "$"; leading blanks, sign, decimal or "$"/"x"/"X" hex; the whole text
    // must be used and fit 32 bits; otherwise the default.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Throw vr::Error("Unable to write to <path>. <system's reason>") when the file cannot be
    // written; the file is then left byte for byte as it was. An
    // existing file that cannot be read is not overwritten (its other keys would be lost):
    // that is a refused write too.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

    // The integer conversion behind ReadInteger, exposed for tests: nullopt when it fails.
    // It takes the text exactly as read (the "0x" rewrite included) and follows the rules of
    // Delphi's StrToInt:
    // - a text longer than two characters starting "0x"/"0X" has those two replaced by "$";
    // - leading spaces are skipped; nothing else may precede or follow the number (so
    //   " 900" is 900 but "900 " and "900px" fail);
    // - an optional "+" or "-", then decimal digits, or hex digits after "$", "x" or "X";
    //   ASCII digits only, hex digits in either case, leading zeros allowed;
    // - decimal must lie within -2147483648..2147483647;
    // - hex is a 32-bit pattern: up to $FFFFFFFF, read as signed ("$FFFFFFFF" is -1,
    //   "$80000000" is -2147483648); a "-" before it negates with 32-bit wrap-around
    //   ("-$10" is -16, "-$FFFFFFFF" is 1); more than 32 bits fails;
    // - a sign after the prefix ("$-1"), a blank after the sign ("- 5") or "0x" after a sign
    //   ("-0x10") fails.
    static std::optional<int> parseInteger(const QString& text);

private:
    QString m_path;
};

} // namespace vr
