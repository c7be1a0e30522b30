// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/services/textosobre.h"
#include "core/services/blocoversao.h"
#include "core/services/infoversao.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QtEndian>
#include "arquivosteste.h"

using namespace vr;

namespace {

QString pe(const char* nome) {
    return QStringLiteral(VELARUNE_TEST_DATA "/pe/") + QLatin1String(nome);
}

// The flags as six letters in the record's order: Debug, Pre-release, Special, Private,
// patched (A) and Inferred; '-' where false.
QString bandeiras(const TFileVersionInfo& i) {
    QString s;
    s += i.IsDebug ? u'D' : u'-';
    s += i.IsPreRelease ? u'R' : u'-';
    s += i.IsSpecialBuild ? u'S' : u'-';
    s += i.IsPrivateBuild ? u'P' : u'-';
    s += i.IsPatched ? u'A' : u'-';
    s += i.IsInfoInferred ? u'I' : u'-';
    return s;
}

// A version resource built the way the build builds ours.
template <std::size_t N> QByteArray paraBytes(const blocoversao::Blob<N>& b) {
    return QByteArray(reinterpret_cast<const char*>(b.bytes.data()), qsizetype(b.size));
}

// A minimal 64-bit ELF file: header, optional PT_INTERP program header, and a section table
// with the string table and, when given, a ".velarune_ver" section holding `recurso`.
QByteArray elf(quint16 tipo, bool interpretador, const QByteArray& recurso) {
    QByteArray f(64, '\0');
    auto u16 = [&](int pos, quint16 v) { qToLittleEndian(v, f.data() + pos); };
    auto u32 = [&](int pos, quint32 v) { qToLittleEndian(v, f.data() + pos); };
    auto u64 = [&](int pos, quint64 v) { qToLittleEndian(v, f.data() + pos); };
    f[0] = 0x7F, f[1] = 'E', f[2] = 'L', f[3] = 'F', f[4] = 2, f[5] = 1, f[6] = 1;
    u16(16, tipo);
    u16(18, 62);
    u16(52, 64);
    u16(54, 56);
    if (interpretador) {
        u64(32, quint64(f.size()));
        u16(56, 1);
        QByteArray ph(56, '\0');
        qToLittleEndian(quint32(3), ph.data());
        f += ph;
    }
    const QByteArray nomes = QByteArray("\0.shstrtab\0.velarune_ver\0", 25);
    const quint64 posNomes = quint64(f.size());
    f += nomes;
    const quint64 posRecurso = quint64(f.size());
    f += recurso;
    while (f.size() % 8)
        f += '\0';
    const int nSecoes = recurso.isEmpty() ? 2 : 3;
    const int shoff = int(f.size());
    f += QByteArray(64 * nSecoes, '\0');
    u64(40, quint64(shoff));
    u16(58, 64);
    u16(60, quint16(nSecoes));
    u16(62, 1);
    auto secao = [&](int i, quint32 nome, quint32 tipoSecao, quint64 pos, quint64 tam) {
        const int s = shoff + 64 * i;
        u32(s, nome);
        u32(s + 4, tipoSecao);
        u64(s + 24, pos);
        u64(s + 32, tam);
    };
    secao(1, 1, 3, posNomes, quint64(nomes.size()));
    if (!recurso.isEmpty())
        secao(2, 11, 1, posRecurso, quint64(recurso.size()));
    return f;
}

constexpr auto recursoTeste =
    blocoversao::monta({0x00010002, 0x00000245, 0x00010002, 0, 0x3F, 0x21, 0, 1, 0}, 0x0416, 1252,
                       {{u"FileVersion", u"1.2.0.581"}, {u"ProductName", u"Velarune"}});

} // namespace

class TestVersionInfo : public QObject {
    Q_OBJECT

private slots:
    // Program files built by tests/data/pe/make_fixtures.sh.
    void fixtures_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("64-bit program, first translation") << pe("app64.exe") << "1.2.0.581"
                                                           << "DRSPAI"
                                                           << "Application";
        QTest::newRow("32-bit program, mask hides three flags") << pe("app32.exe") << "3.1.4.1"
                                                                << "D---AI"
                                                                << "Printer Driver";
        QTest::newRow("font") << pe("fonte.exe") << "3.1.4.1"
                              << "-RSP--"
                              << "Truetype Font";
        QTest::newRow("virtual device, empty mask") << pe("vxd.exe") << "3.1.4.1"
                                                    << "------"
                                                    << "Virtual Defice Identifier = 00001234";
        QTest::newRow("static-link library") << pe("estatica.exe") << "3.1.4.1"
                                             << "------"
                                             << "Static-link Library";
        QTest::newRow("library is never read") << pe("biblioteca.dll") << ""
                                               << "------"
                                               << "";
        QTest::newRow("program without version resource") << pe("sem_versao.exe") << ""
                                                          << "------"
                                                          << "";
    }
    void fixtures() {
        QFETCH(QString, arquivo);
        QFETCH(QString, versao);
        QFETCH(QString, flags);
        QFETCH(QString, tipo);
        TFileVersionInfo info;
        info.Comments = "left over from before";
        info.IsDebug = true;
        LeInfoVersao(arquivo, info);
        QCOMPARE(info.FileVersion, versao);
        QCOMPARE(bandeiras(info), flags);
        QCOMPARE(info.FixedFileType, tipo);
        QVERIFY(!info.ShellFileType.isEmpty());
        QVERIFY(info.ShellFileType.size() <= 80);
        QCOMPARE(VersaoArquivo(arquivo), versao);
        // The bytes alone give the same record as the file.
        info.ShellFileType.clear();
        QCOMPARE(infoversao::infoDaImagem(teste::lerArquivo(arquivo)), info);
    }

    // Every string of the first translation, looked up under our key names although the file
    // spells them LegalCopyright, LegalTrademarks and OriginalFilename, and the second
    // translation's table comes first in the file.
    void allStringsOfTheFirstTranslation() {
        TFileVersionInfo info;
        LeInfoVersao(pe("app64.exe"), info);
        QCOMPARE(info.CompanyName, QString("Traduções Aurélio"));
        QCOMPARE(info.FileDescription, QString("Editor de textos de jogos"));
        QCOMPARE(info.FileVersion, QString("1.2.0.581"));
        QCOMPARE(info.InternalName, QString("Velarune"));
        QCOMPARE(info.LegalCopyRight, QString("© 2024 Aurélio"));
        QCOMPARE(info.LegalTradeMarks, QString("Velarune(R)"));
        QCOMPARE(info.OriginalFileName, QString("Velarune.exe"));
        QCOMPARE(info.ProductName, QString("Velarune"));
        QCOMPARE(info.ProductVersion, QString("1.2"));
        QCOMPARE(info.Comments, QString("Para tradutores"));
        QCOMPARE(info.SpecialBuild, QString("Especial"));
        QCOMPARE(info.PrivateBuild, QString("Privada"));
    }

    void programOrNot() {
        QVERIFY(infoversao::inspecionaImagem(teste::lerArquivo(pe("app32.exe"))).programa);
        const infoversao::Imagem dll = infoversao::inspecionaImagem(teste::lerArquivo(pe("biblioteca.dll")));
        QVERIFY(!dll.programa);
        QVERIFY(!dll.recursoVersao.isEmpty()); // it has one; the record just ignores it
    }

    void describeFileType_data() {
        QTest::addColumn<quint32>("tipo");
        QTest::addColumn<quint32>("subtipo");
        QTest::addColumn<QString>("texto");
        QTest::newRow("0") << 0u << 7u << "Unknown";
        QTest::newRow("1") << 1u << 99u << "Application";
        QTest::newRow("2") << 2u << 0u << "DLL";
        const char* drivers[] = {"Unknown Driver",  "Printer Driver",       "Keyboard Driver",
                                 "Language Driver", "Display Driver",       "Mouse Driver",
                                 "Network Driver",  "System Driver",        "InstallableDriver",
                                 "Sound Driver",    "Communications Driver"};
        for (quint32 s = 0; s < 11; ++s)
            QTest::addRow("3/%u", s) << 3u << s << drivers[s];
        QTest::newRow("3/11") << 3u << 11u << "";
        const char* fontes[] = {"Unknown Font", "Raster Font", "Vector Font", "Truetype Font"};
        for (quint32 s = 0; s < 4; ++s)
            QTest::addRow("4/%u", s) << 4u << s << fontes[s];
        QTest::newRow("4/4") << 4u << 4u << "";
        QTest::newRow("5/0") << 5u << 0u << "Virtual Defice Identifier = 00000000";
        QTest::newRow("5/4660") << 5u << 4660u << "Virtual Defice Identifier = 00001234";
        QTest::newRow("5/max") << 5u << 0xABCDEF12u << "Virtual Defice Identifier = ABCDEF12";
        QTest::newRow("6") << 6u << 0u << "";
        QTest::newRow("7") << 7u << 3u << "Static-link Library";
        QTest::newRow("8") << 8u << 0u << "";
        QTest::newRow("huge") << 0xFFFFFFFFu << 0u << "";
    }
    void describeFileType() {
        QFETCH(quint32, tipo);
        QFETCH(quint32, subtipo);
        QFETCH(QString, texto);
        TVSFixedFileInfo f;
        f.dwFileType = tipo;
        f.dwFileSubtype = subtipo;
        QCOMPARE(DescreveTipoArquivo(f), texto);
    }

    // The block our build embeds, read through an ELF file: a program (fixed-address, or
    // position-independent with an interpreter) is read, a shared library is not.
    void elfSection_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("interpretador");
        QTest::addColumn<QString>("versao");
        QTest::newRow("fixed-address executable") << 2 << false << "1.2.0.581";
        QTest::newRow("position-independent executable") << 3 << true << "1.2.0.581";
        QTest::newRow("shared library") << 3 << false << "";
        QTest::newRow("object file") << 1 << false << "";
    }
    void elfSection() {
        QFETCH(int, tipo);
        QFETCH(bool, interpretador);
        QFETCH(QString, versao);
        const QByteArray bytes = elf(quint16(tipo), interpretador, paraBytes(recursoTeste));
        const TFileVersionInfo info = infoversao::infoDaImagem(bytes);
        QCOMPARE(info.FileVersion, versao);
        if (!versao.isEmpty()) {
            QCOMPARE(info.ProductName, QString("Velarune"));
            QCOMPARE(info.CompanyName, QString());
            QCOMPARE(bandeiras(info), QString("D-S---"));
            QCOMPARE(info.FixedFileType, QString("Application"));
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("programa");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        f.close();
        QCOMPARE(VersaoArquivo(path), versao);
    }

    void elfWithoutSection() {
        QCOMPARE(infoversao::infoDaImagem(elf(3, true, {})), TFileVersionInfo());
    }

    // Lookups inside a resource, as the system's own query answers them.
    void queries() {
        const QByteArray r = paraBytes(recursoTeste);
        QCOMPARE(infoversao::valorTexto(r, u"\\StringFileInfo\\041604E4\\FileVersion"),
                 QString("1.2.0.581"));
        QCOMPARE(infoversao::valorTexto(r, u"\\stringfileinfo\\041604e4\\fileversion"),
                 QString("1.2.0.581"));
        QCOMPARE(infoversao::consultaValor(r, u"\\VarFileInfo\\Translation"),
                 QByteArray("\x16\x04\xE4\x04", 4));
        QVERIFY(!infoversao::valorTexto(r, u"\\StringFileInfo\\040904B0\\FileVersion"));
        QVERIFY(!infoversao::valorTexto(r, u"\\StringFileInfo\\041604E4\\Comments"));
        const auto fixa = infoversao::informacaoFixa(r);
        QVERIFY(fixa);
        QCOMPARE(fixa->dwFileVersionMS, 0x00010002u);
        QCOMPARE(fixa->dwFileVersionLS, 581u);
        QCOMPARE(fixa->dwFileFlags, 0x21u);
    }

    // What our build embeds matches what a resource compiler writes, byte for byte: the
    // same values, built by windres into fonte.exe's resource.
    void builderMatchesResourceCompiler() {
        constexpr auto b =
            blocoversao::monta({0x00010002, 0x00000245, 0x00010002, 0, 0x3F, 0x2A, 0x40004, 4, 3},
                               0x0409, 1200, {{u"FileVersion", u"3.1.4.1"}});
        QCOMPARE(
            infoversao::inspecionaImagem(teste::lerArquivo(pe("fonte.exe"))).recursoVersao.left(int(b.size)),
            paraBytes(b));
    }

    void numericVersion() {
        QCOMPARE(blocoversao::versaoNumerica("1.2.0.581")[0], 0x00010002u);
        QCOMPARE(blocoversao::versaoNumerica("1.2.0.581")[1], 0x00000245u);
        QCOMPARE(blocoversao::versaoNumerica("1.2")[1], 0u);
    }

    // A translation whose string table is missing leaves the strings empty but still gives
    // the fixed information; a resource without the fixed information's signature gives none.
    void damagedButReadable() {
        QByteArray r = paraBytes(recursoTeste);
        const qsizetype traducao = r.lastIndexOf(QByteArray("\x16\x04\xE4\x04", 4));
        r[traducao] = 0x09; // 0409/1252: no such table
        TFileVersionInfo info = infoversao::infoDaImagem(elf(2, false, r));
        QCOMPARE(info.FileVersion, QString());
        QCOMPARE(info.FixedFileType, QString("Application"));
        QCOMPARE(bandeiras(info), QString("D-S---"));

        r = paraBytes(recursoTeste);
        const qsizetype assinatura = r.indexOf(QByteArray("\xBD\x04\xEF\xFE", 4));
        r[assinatura] = 0;
        info = infoversao::infoDaImagem(elf(2, false, r));
        QCOMPARE(info.FileVersion, QString("1.2.0.581"));
        QCOMPARE(info.FixedFileType, QString());
        QCOMPARE(bandeiras(info), QString("------"));
    }

    // A string value whose declared length stops before its NUL, or runs past its block, is
    // cut at the shorter of the two; nothing beyond the block is read.
    void valueLengthsAreHonoured() {
        QByteArray r = paraBytes(recursoTeste);
        const QByteArray chave = QStringView(u"FileVersion").toUtf8(); // find the UTF-16 key
        QByteArray chave16;
        for (char c : chave)
            chave16 += QByteArray(1, c) + '\0';
        const qsizetype bloco = r.indexOf(chave16) - 6;
        QVERIFY(bloco > 0);
        r[bloco + 2] = 3; // wValueLength: three characters
        QCOMPARE(infoversao::valorTexto(r, u"\\StringFileInfo\\041604E4\\FileVersion"),
                 QString("1.2"));
        r[bloco + 2] = char(0xFF); // far beyond the block: cut at the block's end, then NUL
        r[bloco + 3] = char(0x7F);
        QCOMPARE(infoversao::valorTexto(r, u"\\StringFileInfo\\041604E4\\FileVersion"),
                 QString("1.2.0.581"));
    }

    // Nothing a file holds makes the reader fail or read outside it: every prefix of real
    // files, and random bytes written over them, give a record or an empty one.
    void truncatedFilesGiveNothingOrTheSame() {
        for (const char* nome : {"app64.exe", "app32.exe"}) {
            const QByteArray bytes = teste::lerArquivo(pe(nome));
            const TFileVersionInfo inteiro = infoversao::infoDaImagem(bytes);
            for (qsizetype n = 0; n < bytes.size(); ++n) {
                // Copied so that a read past the end would leave the buffer.
                const QByteArray prefixo(bytes.constData(), n);
                const TFileVersionInfo info = infoversao::infoDaImagem(prefixo);
                QVERIFY(info == TFileVersionInfo() || info.FixedFileType == inteiro.FixedFileType);
            }
        }
    }
    void garbage() {
        QRandomGenerator rng(581);
        const QList<QByteArray> bases = {teste::lerArquivo(pe("app64.exe")), teste::lerArquivo(pe("app32.exe")),
                                         elf(3, true, paraBytes(recursoTeste))};
        for (const QByteArray& base : bases) {
            for (int rodada = 0; rodada < 3000; ++rodada) {
                QByteArray b = base;
                const int trocas = 1 + int(rng.bounded(8));
                for (int t = 0; t < trocas; ++t)
                    b[rng.bounded(b.size())] = char(rng.bounded(256));
                if (rng.bounded(4) == 0)
                    b.truncate(rng.bounded(b.size()));
                infoversao::infoDaImagem(QByteArray(b.constData(), b.size()));
            }
        }
        for (int rodada = 0; rodada < 2000; ++rodada) {
            QByteArray b(int(rng.bounded(4096)), '\0');
            for (char& c : b)
                c = char(rng.bounded(256));
            if (rodada % 2)
                b.replace(0, 2, "MZ");
            else if (b.size() >= 4)
                b.replace(0, 4,
                          "\x7F"
                          "ELF");
            QCOMPARE(infoversao::infoDaImagem(b).ShellFileType, QString());
        }
    }

    void filesThatAreNotPrograms() {
        TFileVersionInfo info;
        LeInfoVersao(QStringLiteral(VELARUNE_TEST_DATA "/no such file.exe"), info);
        QCOMPARE(info, TFileVersionInfo());
        LeInfoVersao(QStringLiteral(VELARUNE_TEST_DATA "/pe/make_fixtures.sh"), info);
        QVERIFY(!info.ShellFileType.isEmpty());
        info.ShellFileType.clear();
        QCOMPARE(info, TFileVersionInfo());
        LeInfoVersao(QStringLiteral(VELARUNE_TEST_DATA "/pe"), info); // a folder
        QCOMPARE(info.FileVersion, QString());
    }

    // The About text, line by line.
    void aboutText() {
        const QString texto =
            TextoSobre("1.2.0.581", {"pela equipe do Velarune", "",
                                     "file:///usr/share/doc/velarune/ajuda.html"});
        QVERIFY(!texto.endsWith('\n'));
        const QStringList linhas = texto.split("\r\n");
        QCOMPARE(linhas, QStringList({"Velarune", "Versão 1.2.0.581", "",
                                      "Desenvolvido pela equipe do Velarune", "",
                                      "Mais informações em: "
                                      "file:///usr/share/doc/velarune/ajuda.html"}));
        QCOMPARE(texto.count('\n'), 5);
        QCOMPARE(texto.count('\r'), 5);
        // An address, once the project has one, in angle brackets; never empty brackets.
        QVERIFY(TextoSobre("", {"por Ana Souza", "ana@velarune.test", "x"})
                    .contains("\r\nDesenvolvido por Ana Souza <ana@velarune.test>\r\n"));
        QVERIFY(!texto.contains("<>"));
        QVERIFY(TextoSobre("", {"%2", "%1", "x"}).contains("\r\nVersão \r\n"));
        QVERIFY(TextoSobre("", {"%2", "%1", "x"}).contains("Desenvolvido %2 <%1>"));
    }

    // The help page the About box names: the installed copy for an installed program, the
    // copy in the sources for one run from its build tree.
    void helpPage() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("usr/bin")));
        QVERIFY(QDir().mkpath(dir.filePath("usr/share/doc/velarune")));
        QCOMPARE(paginaAjuda(dir.filePath("usr/bin")),
                 QUrl::fromLocalFile(dir.filePath("usr/share/doc/velarune/ajuda.html")).toString());
#ifdef VELARUNE_AJUDA_FONTE
        const QString fonte = QUrl::fromLocalFile(VELARUNE_AJUDA_FONTE).toString();
        QCOMPARE(paginaAjuda(dir.filePath("build")), fonte);
        // The page is really there, and says it is the translators' help.
        QFile pagina(VELARUNE_AJUDA_FONTE);
        QVERIFY(pagina.open(QIODevice::ReadOnly));
        const QByteArray html = pagina.readAll();
        QVERIFY(html.contains("lang=\"pt-BR\""));
        QVERIFY(html.contains("id=\"dicionario\""));
        QVERIFY(!html.contains("example."));
#endif
    }

#ifdef VELARUNE_AUTORIA
    void aboutTextCreditsFromTheBuild() {
        const Creditos c = creditosDaCompilacao();
        QCOMPARE(c.autoria, QString(VELARUNE_AUTORIA));
        QCOMPARE(c.email, QString(VELARUNE_CONTATO));
        QVERIFY(!c.autoria.contains("example.") && !c.email.contains("example."));
    }
#endif

    // The version our build puts into the real executable, read back from its file.
    void realExecutable() {
#ifdef VELARUNE_EXECUTAVEL
        TFileVersionInfo info;
        LeInfoVersao(QStringLiteral(VELARUNE_EXECUTAVEL), info);
        QCOMPARE(info.FileVersion, QStringLiteral(VELARUNE_VERSAO_ARQUIVO));
        QCOMPARE(info.ProductName, QString("Velarune"));
        QCOMPARE(info.FixedFileType, QString("Application"));
        QCOMPARE(bandeiras(info), QString("------"));
        QVERIFY(!info.ShellFileType.isEmpty());
#else
        QSKIP("built without cmake/version.cmake");
#endif
    }
};

QTEST_GUILESS_MAIN(TestVersionInfo)
#include "tst_infoversao.moc"
