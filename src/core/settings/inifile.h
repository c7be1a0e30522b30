#pragma once

#include <QString>
#include <optional>

namespace vr {

// A settings file read and written key by key, like the Windows profile functions: every read
// opens the file, every write rewrites it at once; nothing is cached. Section and key names
// match without regard to letter case; values are stored exactly as given.
class IniFile {
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}
    const QString& path() const { return m_path; }

    // Values longer than 2047 characters come back cut to 2047.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // "0x"/"0X" becomes "$"; leading blanks, sign, decimal or "$"/"x"/"X" hex; the whole text
    // must be used and fit 32 bits; otherwise the default.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Throw vr::Error("Unable to write to <path>") when the file cannot be written.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

    // The integer conversion behind ReadInteger, exposed for tests: nullopt when it fails.
    static std::optional<int> parseInteger(const QString& text);

private:
    QString m_path;
};

} // namespace vr
