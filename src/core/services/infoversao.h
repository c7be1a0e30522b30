// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Version information of a program file: the VS_VERSIONINFO resource of a Windows program
// (PE32 or PE32+), read by our own parser on any system, or the same block that the build puts
// into our Linux executable's ELF section ".velarune_ver".

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace vr {

// VS_FIXEDFILEINFO, field for field.
struct TVSFixedFileInfo {
    quint32 dwSignature = 0;
    quint32 dwStrucVersion = 0;
    quint32 dwFileVersionMS = 0;
    quint32 dwFileVersionLS = 0;
    quint32 dwProductVersionMS = 0;
    quint32 dwProductVersionLS = 0;
    quint32 dwFileFlagsMask = 0;
    quint32 dwFileFlags = 0;
    quint32 dwFileOS = 0;
    quint32 dwFileType = 0;
    quint32 dwFileSubtype = 0;
    quint32 dwFileDateMS = 0;
    quint32 dwFileDateLS = 0;
};

struct TFileVersionInfo {
    QString ShellFileType;
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyRight;
    QString LegalTradeMarks;
    QString OriginalFileName;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
    QString SpecialBuild;
    QString PrivateBuild;
    QString FixedFileType;
    bool IsDebug = false;
    bool IsPreRelease = false;
    bool IsSpecialBuild = false;
    bool IsPrivateBuild = false;
    bool IsPatched = false;
    bool IsInfoInferred = false;

    bool operator==(const TFileVersionInfo&) const = default;
};

// Fills the record from the file. ShellFileType is the file's type as the MIME database
// describes it (at most 80 characters). Only a program file has its version information read:
// a PE image that is not a DLL, or an ELF executable (fixed-address, or position-independent
// with a program interpreter; a shared library or a static-pie file is not one); any other file, an
// unreadable one or one whose version information is missing or damaged leaves those fields empty
// and false. Never fails.
void LeInfoVersao(const QString& FileName, TFileVersionInfo& Info);

// The FileVersion that LeInfoVersao gives for the file; empty when there is none.
QString VersaoArquivo(const QString& FileName);

// The text for the file type and subtype of the fixed information ("Application", "Printer
// Driver", "Virtual Defice Identifier = 00001234", ...).
QString DescreveTipoArquivo(const TVSFixedFileInfo& Info);

namespace infoversao {

// The ELF section that carries our own executable's version resource.
inline constexpr char SecaoElf[] = ".velarune_ver";

// What the bytes of a file say: whether it is a program, and its version resource (empty when
// it has none). Reads only inside the bytes given, whatever they hold.
struct Imagem {
    bool programa = false;
    QByteArray recursoVersao;
};
Imagem inspecionaImagem(QByteArrayView arquivo);

// Everything LeInfoVersao fills except ShellFileType, from a file's bytes in memory.
TFileVersionInfo infoDaImagem(QByteArrayView arquivo);

// A lookup in a version resource, as the Windows VerQueryValue does it: "\" is the fixed
// information, "\VarFileInfo\Translation" the translation list, "\StringFileInfo\041604E4\Name"
// a string value. Keys match without regard to letter case. The value's bytes, cut to the
// lengths the resource gives; nullopt when the path is not there or the block is damaged.
std::optional<QByteArray> consultaValor(QByteArrayView recurso, QStringView caminho);

// The fixed information of a resource; nullopt when missing, short or without its signature.
std::optional<TVSFixedFileInfo> informacaoFixa(QByteArrayView recurso);

// A string value at the path: the text up to its first NUL, within the value's length.
std::optional<QString> valorTexto(QByteArrayView recurso, QStringView caminho);

} // namespace infoversao

} // namespace vr
