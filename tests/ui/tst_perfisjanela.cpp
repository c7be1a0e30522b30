// SPDX-License-Identifier: GPL-3.0-or-later
// The check profiles in the window: guessed from the English file, chosen in the checks'
// menu, remembered per Portuguese file across a restart, told on the status bar and in the
// strip's tooltip, and a user's own profile file in the settings folder.
#include <QDir>
#include <QHelpEvent>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolTip>

#include "janelateste.h"

#include "core/checks/perfil.h"
#include "core/settings/inifile.h"
#include "ui/tools/verificacoeslinhas.h"

using teste::acaoNomeada;
using teste::menuNomeado;
using vr::Ingles;
using vr::Memo;
using vr::Portugues;

namespace {

// Lines written with curly-brace string codes: the translation adds a gender code (1), changes
// the plural forms (2) and asks a case of a string (0), all right for such a game; line 4 has
// lost its final mark, a fault under any rules.
const QStringList En = {"{STRING} train",  "Railway", "{COMMA} wagon{P \"\" s}",
                        "{BLACK}Cost: {CURRENCY_LONG}", "Quit the game?"};
const QStringList Pt = {"Trem de {STRING.gen}", "{G=f}Estrada de ferro",
                        "{COMMA} vag{P \xe3o \xf5" "es}", "{BLACK}Custo: {CURRENCY_LONG}",
                        "Sair do jogo"};
const QList<int> ComAsChaves = {4};
const QList<int> ComAsGerais = {0, 1, 4};

QList<int> comProblema(vr::TfrmPrincipal& w, int linhas) {
    QList<int> l;
    for (int i = 0; i < linhas; ++i)
        if (w.verificacoes().temProblema(i))
            l << i;
    return l;
}

QString mostrado(const QString& dica) {
    QTextDocument d;
    d.setHtml(dica);
    return d.toPlainText().replace(QChar::LineSeparator, u'\n');
}

void escreve(const QString& caminho, const QStringList& linhas) {
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(linhas.join("\r\n").toLatin1() + "\r\n");
}

void ligaVerificacoes(vr::TfrmPrincipal& w) {
    QAction* a = acaoNomeada(w, QStringLiteral("mnuVerificacoesAtivas"));
    if (!a->isChecked())
        a->trigger();
}

} // namespace

class TestPerfisJanela : public QObject {
    Q_OBJECT

private slots:
    void escolhaMudaOsAvisosELembrada();
    void perfilDoUsuario();
    void perfilLembradoComErro();
    void copiaParaEditar();
};

void TestPerfisJanela::escolhaMudaOsAvisosELembrada() {
    QTemporaryDir dir;
    const QString config = dir.filePath("Config.ini");
    const QString en = dir.filePath("Jogo_EN.txt"), pt = dir.filePath("Jogo_BR.txt");
    escreve(en, En);
    escreve(pt, Pt);
    {
        auto w = teste::abreJanela(config);
        QVERIFY(w);
        w->CarregaArq(Ingles, en);
        w->CarregaArq(Portugues, pt);
        ligaVerificacoes(*w);
        // Nothing chosen: the English file's codes point to the curly-brace profile.
        vr::VerificacoesLinhas& v = w->verificacoes();
        QCOMPARE(v.perfilEmVigor().nome, QStringLiteral("chaves"));
        QVERIFY(!v.perfilEscolhido());
        QCOMPARE(comProblema(*w, En.size()), ComAsChaves);
        QTRY_VERIFY(w->statusBar()->currentMessage().contains("Códigos entre chaves"));
        // The strip's tooltip says whose rules the warning follows.
        Memo* m = w->painel(Portugues).mmoArq();
        m->setSelStart(m->lineIndex(4));
        w->sincronia().AtualizaLinha(Portugues, 4);
        Memo* faixa = w->sincronia().mmoComparacao();
        QHelpEvent dica(QEvent::ToolTip, QPoint(5, 5), faixa->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(vr::editorBruto(*faixa).viewport(), &dica);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(mostrado(QToolTip::text()),
                 QStringLiteral("A pontuação final difere da linha em inglês: ponto de "
                                "interrogação no inglês, nenhuma pontuação no português\n"
                                "Perfil das verificações: Códigos entre chaves (gênero e "
                                "plural) (pelos códigos do arquivo em inglês)"));
        QToolTip::hideText();

        // The general rules, chosen in the menu, take the codes the translation added for
        // faults.
        menuNomeado(*w, QStringLiteral("mnuPerfilVerificacoes"))->aboutToShow();
        QAction* geral = acaoNomeada(*w, QStringLiteral("mnuPerfil_geral"));
        geral->trigger();
        QVERIFY(v.perfilEscolhido());
        QCOMPARE(v.perfilEmVigor().nome, QStringLiteral("geral"));
        QCOMPARE(comProblema(*w, En.size()), ComAsGerais);
        QCOMPARE(v.contagem(), ComAsGerais.size());
        QTRY_COMPARE(w->statusBar()->currentMessage(), QStringLiteral("Perfil das verificações: Geral"));
        menuNomeado(*w, QStringLiteral("mnuPerfilVerificacoes"))->aboutToShow();
        QVERIFY(acaoNomeada(*w, QStringLiteral("mnuPerfil_geral"))->isChecked());
        QVERIFY(!acaoNomeada(*w, QStringLiteral("mnuPerfil_auto"))->isChecked());
        w->close();
    }
    {
        // The choice belongs to the file, across a restart.
        auto w = teste::abreJanela(config);
        QVERIFY(w);
        w->CarregaArq(Ingles, en);
        w->CarregaArq(Portugues, pt);
        vr::VerificacoesLinhas& v = w->verificacoes();
        QVERIFY(v.ativo());
        QCOMPARE(v.perfilEmVigor().nome, QStringLiteral("geral"));
        QVERIFY(v.perfilEscolhido());
        QCOMPARE(comProblema(*w, En.size()), ComAsGerais);
        // Another Portuguese file with the same lines has no choice of its own: the guess.
        const QString outro = dir.filePath("Outro_BR.txt");
        QVERIFY(QFile::copy(pt, outro));
        w->CarregaArq(Portugues, outro);
        QCOMPARE(v.perfilEmVigor().nome, QStringLiteral("chaves"));
        QCOMPARE(comProblema(*w, En.size()), ComAsChaves);
        // Back to the first file, and back to the guess for it.
        w->CarregaArq(Portugues, pt);
        QCOMPARE(v.perfilEmVigor().nome, QStringLiteral("geral"));
        menuNomeado(*w, QStringLiteral("mnuPerfilVerificacoes"))->aboutToShow();
        acaoNomeada(*w, QStringLiteral("mnuPerfil_auto"))->trigger();
        QVERIFY(!v.perfilEscolhido());
        QCOMPARE(v.perfilEmVigor().nome, QStringLiteral("chaves"));
        QCOMPARE(comProblema(*w, En.size()), ComAsChaves);
        w->close();
    }
    auto w = teste::abreJanela(config);
    QVERIFY(w);
    w->CarregaArq(Ingles, en);
    w->CarregaArq(Portugues, pt);
    QCOMPARE(w->verificacoes().perfilEmVigor().nome, QStringLiteral("chaves"));
    QVERIFY(!w->verificacoes().perfilEscolhido());
}

// A profile copied into the settings folder and changed takes the shipped one's place, and a
// new one is offered in the menu.
void TestPerfisJanela::perfilDoUsuario() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("perfis"));
    QFile f(dir.filePath("perfis/chaves.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The user's game adds gender codes, and keeps its plural forms and strings as English has
    // them.
    f.write("[Perfil]\nTitulo=Meu jogo\nFormas=chaves codigos\nOpcional=\\{G=[^{}]*\\}\n"
            "Indicio=\\{STRING\\}\n");
    f.close();
    const QString en = dir.filePath("Jogo_EN.txt"), pt = dir.filePath("Jogo_BR.txt");
    escreve(en, En);
    escreve(pt, Pt);
    auto w = teste::abreJanela(dir.filePath("Config.ini"));
    QVERIFY(w);
    w->CarregaArq(Ingles, en);
    w->CarregaArq(Portugues, pt);
    ligaVerificacoes(*w);
    menuNomeado(*w, QStringLiteral("mnuPerfilVerificacoes"))->aboutToShow();
    QCOMPARE(acaoNomeada(*w, QStringLiteral("mnuPerfil_chaves"))->text(), QStringLiteral("Meu jogo"));
    acaoNomeada(*w, QStringLiteral("mnuPerfil_chaves"))->trigger();
    QCOMPARE(w->verificacoes().perfilEmVigor().titulo, QStringLiteral("Meu jogo"));
    // Its rules: the gender code free, another plural form and a case of a string faults.
    QCOMPARE(comProblema(*w, En.size()), (QList<int>{0, 2, 4}));
    vr::checks::definePastaPerfis({});
}

// A profile chosen for the file and damaged since (a user's edit) is reported with its line; the
// checks go on by the guess, and the choice stays in the settings for when the file is mended.
void TestPerfisJanela::perfilLembradoComErro() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("perfis"));
    const QString en = dir.filePath("Jogo_EN.txt"), pt = dir.filePath("Jogo_BR.txt");
    escreve(en, En);
    escreve(pt, Pt);
    const QString config = dir.filePath("Config.ini");
    {
        auto w = teste::abreJanela(config);
        QVERIFY(w);
        w->CarregaArq(Ingles, en);
        w->CarregaArq(Portugues, pt);
        ligaVerificacoes(*w);
        QFile f(dir.filePath("perfis/meu.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Perfil]\nTitulo=Meu\nFormas=chaves\n");
        f.close();
        menuNomeado(*w, QStringLiteral("mnuPerfilVerificacoes"))->aboutToShow();
        acaoNomeada(*w, QStringLiteral("mnuPerfil_meu"))->trigger();
        QCOMPARE(w->verificacoes().perfilEmVigor().nome, QStringLiteral("meu"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Perfil]\nTitulo=Meu\nFormas=chaves xml\n");
        f.close();
        w->close();
    }
    teste::Respostas r;
    r.caixa();
    auto w = teste::abreJanela(config);
    QVERIFY(w);
    w->CarregaArq(Ingles, en);
    w->CarregaArq(Portugues, pt);
    QCOMPARE(w->verificacoes().perfilEmVigor().nome, QStringLiteral("chaves"));
    QCOMPARE(comProblema(*w, En.size()), ComAsChaves);
    QTRY_VERIFY(r.todasUsadas());
    QTRY_COMPARE(r.textos().size(), 1);
    QCOMPARE(r.textos().first(), QStringLiteral("O perfil \"meu\" tem um erro na linha 3: \"xml\" não "
                                                "é uma forma de código conhecida."));
    QCOMPARE(r.inesperadas(), 0);
    vr::IniFile ini(config);
    QCOMPARE(ini.ReadString("PerfisVerificacoes", pt, {}), QStringLiteral("meu"));
    vr::checks::definePastaPerfis({});
}

// The profile in force copied beside the settings, changed there, and chosen again: the copy's
// rules apply.
void TestPerfisJanela::copiaParaEditar() {
    QTemporaryDir dir;
    const QString en = dir.filePath("Jogo_EN.txt"), pt = dir.filePath("Jogo_BR.txt");
    escreve(en, En);
    escreve(pt, Pt);
    auto w = teste::abreJanela(dir.filePath("Config.ini"));
    QVERIFY(w);
    w->CarregaArq(Ingles, en);
    w->CarregaArq(Portugues, pt);
    ligaVerificacoes(*w);
    QCOMPARE(w->verificacoes().perfilEmVigor().nome, QStringLiteral("chaves"));
    menuNomeado(*w, QStringLiteral("mnuPerfilVerificacoes"))->aboutToShow();
    acaoNomeada(*w, QStringLiteral("mnuPerfilCopiar"))->trigger();
    const QString copia = dir.filePath("perfis/chaves.ini");
    QFile f(copia), original(QStringLiteral(":/perfis/chaves.ini"));
    QVERIFY(f.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), original.readAll());
    f.close();
    QTRY_VERIFY(w->statusBar()->currentMessage().contains(QDir::toNativeSeparators(copia)));
    // The translator's change: the case of a string is no longer free.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray texto = f.readAll().replace("Variante=", "; Variante=");
    f.resize(0);
    f.write(texto);
    f.close();
    menuNomeado(*w, QStringLiteral("mnuPerfilVerificacoes"))->aboutToShow();
    acaoNomeada(*w, QStringLiteral("mnuPerfil_chaves"))->trigger();
    QCOMPARE(comProblema(*w, En.size()), (QList<int>{0, 4}));
    vr::checks::definePastaPerfis({});
}

VELARUNE_TESTE_JANELA_MAIN(TestPerfisJanela)
#include "tst_perfisjanela.moc"
