// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/linhacomando.h"

#include <QCommandLineParser>
#include <QSet>

#include <algorithm>

#include "core/panes/companheiros.h"

// Set by the build from the project's one version.
#ifndef VELARUNE_VERSAO
#define VELARUNE_VERSAO "0"
#endif

namespace vr::linhacomando {

namespace {

// Every option the program takes, one entry each: the parser, the help text and the action
// come from this table. An option with a value names it in `valor` ("ARQ").
struct Opcao {
    // Names without dashes. The first one is the key: analisa looks options up by it and builds
    // its messages from it, so renaming it means changing those lookups too.
    QStringList nomes;
    // UTF-8 text, decoded with fromUtf8 at each use. A newline inside it is a line break in the
    // help, which textoAjuda indents to the description column.
    const char* descricao;
    // Null for an option that takes no value. Besides naming the value in the help, it tells the
    // parser to expect one, and tells analisa apart --atualizar-versao from the two options that
    // go with it.
    const char* valor;
    // Several entries may share an action. The entries for perfil and formato carry Abrir because
    // they choose no action themselves; analisa reads them by name.
    Pedido::Acao acao;
};

// Built on the first call and shared from then on. The order of the entries is the order of the
// help text, and analisa keeps a list parallel to it.
const std::vector<Opcao>& opcoes() {
    static const std::vector<Opcao> tabela = {
        {{QStringLiteral("h"), QStringLiteral("help")},
         "Mostra esta ajuda e sai.",
         nullptr,
         Pedido::Acao::Ajuda},
        {{QStringLiteral("v"), QStringLiteral("version")},
         "Mostra a versão do programa e sai.",
         nullptr,
         Pedido::Acao::Versao},
        {{QStringLiteral("importar-tmx")},
         "Importa os pares de um arquivo TMX para a memória de tradução e sai.",
         "ARQ",
         Pedido::Acao::ImportarTmx},
        {{QStringLiteral("exportar-tmx")},
         "Exporta a memória de tradução para um arquivo TMX e sai.",
         "ARQ",
         Pedido::Acao::ExportarTmx},
        {{QStringLiteral("importar-glossario")},
         "Importa os termos de um arquivo TBX, TSV ou CSV para o glossário e sai.",
         "ARQ",
         Pedido::Acao::ImportarGlossario},
        {{QStringLiteral("exportar-glossario")},
         "Exporta o glossário para um arquivo TBX (.tbx), CSV (.csv) ou TSV e sai.",
         "ARQ",
         Pedido::Acao::ExportarGlossario},
        {{QStringLiteral("atualizar-versao")},
         "Com ANTIGO_EN NOVO_EN: leva a tradução do arquivo inglês antigo (e dos seus\n"
         "companheiros _SP e _BR) para a nova versão, grava os novos arquivos _SP e _BR\n"
         "sem substituir nenhum e sai.",
         nullptr,
         Pedido::Acao::AtualizarVersao},
        {{QStringLiteral("saida")},
         "Com --atualizar-versao: a pasta dos novos arquivos (sem ela, a do NOVO_EN).",
         "PASTA",
         Pedido::Acao::AtualizarVersao},
        {{QStringLiteral("relatorio")},
         "Com --atualizar-versao: grava o relatório da atualização em JSON.",
         "ARQ.json",
         Pedido::Acao::AtualizarVersao},
        {{QStringLiteral("verificar")},
         "Verifica as traduções de um arquivo em inglês (com os companheiros) ou de uma pasta, "
         "mostra cada aviso e sai: 0 sem avisos, 1 com avisos, 3 se um arquivo não pôde ser "
         "lido.",
         "CAMINHO",
         Pedido::Acao::Verificar},
        {{QStringLiteral("estatisticas")},
         "Mostra as estatísticas de um arquivo em inglês (com os companheiros) ou de uma "
         "pasta, com a análise da memória de tradução quando há memória, e sai.",
         "CAMINHO",
         Pedido::Acao::Estatisticas},
        {{QStringLiteral("perfil")},
         "Com --verificar: o perfil de verificação a usar.",
         "NOME",
         Pedido::Acao::Abrir},
        {{QStringLiteral("formato")},
         "Com --verificar ou --estatisticas: texto (o padrão), csv ou json.",
         "FORMATO",
         Pedido::Acao::Abrir},
    };
    return tabela;
}

const QString kPrograma = QStringLiteral("velarune");

// The left column of the help: one dash before a one-letter name, two before a longer one, then
// the value's name if there is one. The results look like "-h, --help" and "--saida PASTA".
QString nomesDaOpcao(const Opcao& o) {
    QStringList partes;
    for (const QString& n : o.nomes)
        partes << (n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + n;
    QString s = partes.join(QStringLiteral(", "));
    if (o.valor)
        s += u' ' + QLatin1String(o.valor);
    return s;
}

} // namespace

QString textoUso() {
    return QStringLiteral("Uso: %1 [opções] [arquivo...]\n").arg(kPrograma);
}

QString textoVersao() {
    // VELARUNE_VERSAO has to expand to a quoted string literal, since QStringLiteral works on a
    // literal at compile time.
    return kPrograma + u' ' + QStringLiteral(VELARUNE_VERSAO) + u'\n';
}

QString textoAjuda() {
    // Written here rather than by QCommandLineParser::helpText(), whose headings are English
    // until Qt's translations are loaded, and they need an application object.
    QString s = textoUso();
    s += QStringLiteral(
        "Editor para traduzir textos de jogos para o português, com o inglês e o espanhol\n"
        "em painéis que andam juntos linha a linha.\n\n"
        "Opções:\n");
    // A first pass measures the widest label so that the descriptions line up. The widest now is
    // "--importar-glossario ARQ", 24 characters, so descriptions start after 2 + 24 + 2 = 28
    // columns, and the largura + 4 spaces after a line break reach the same column.
    int largura = 0;
    for (const Opcao& o : opcoes())
        largura = std::max(largura, int(nomesDaOpcao(o).size()));
    for (const Opcao& o : opcoes())
        s += QStringLiteral("  ") + nomesDaOpcao(o).leftJustified(largura + 2) +
             QString::fromUtf8(o.descricao)
                 .replace(u'\n', u'\n' + QString(largura + 4, u' ')) +
             u'\n';
    s += QStringLiteral(
        "\nArgumentos:\n"
        "  arquivo      Até três arquivos de texto. Cada um abre no painel do idioma que\n"
        "               o nome indica (_EN, _SP, _BR); um nome sem indicação abre no\n"
        "               primeiro painel livre. Os arquivos de tradução companheiros abrem\n"
        "               junto, como no comando Abrir.\n");
    return s;
}

// Turns the command line into a single Pedido, or into one with the action Erro and a message. The
// stages run from the most exclusive to the plainest: parse errors, help and version, exchanges,
// version update, checker and statistics, and last the files to open. Each stage returns when it
// settles the request, so the later ones rely on what the earlier ones ruled out.
Pedido analisa(const QStringList& argumentos) {
    QCommandLineParser parser;
    // "-abc" is three short options, as every GNU program reads it; "--" ends the options,
    // so a file whose name starts with '-' can still be given.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    // Options count wherever they stand, so "--atualizar-versao A B --saida P" still reads --saida
    // as an option after the two files.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // Parallel to opcoes(): lidas[k] is the parser's side of opcoes()[k]. The loops below index
    // both with the same k, so every table entry must be added here, in order.
    std::vector<QCommandLineOption> lidas;
    for (const Opcao& o : opcoes()) {
        QCommandLineOption opcao(o.nomes, QString::fromUtf8(o.descricao));
        if (o.valor)
            opcao.setValueName(QLatin1String(o.valor));
        lidas.push_back(opcao);
        parser.addOption(opcao);
    }
    Pedido pedido;
    // The parser takes the first argument as the program's name and skips it, so the caller's list
    // must start with it. An empty list gets one here, which also keeps args.last() below valid.
    QStringList args = argumentos;
    if (args.isEmpty())
        args << kPrograma;
    // parse() reports failure through its result, where process() would print a message and end
    // the program itself.
    if (!parser.parse(args)) {
        pedido.acao = Pedido::Acao::Erro;
        pedido.erro = QStringLiteral("linha de comando inválida: %1").arg(parser.errorText());
        // Qt's texts are English until its translations load; ours is the one users see.
        const QStringList desconhecidas = parser.unknownOptionNames();
        // An option that takes a file given last, with nothing after it.
        for (const Opcao& o : opcoes()) {
            // Only a long option with a value can be the one left incomplete. With "--saida" as
            // the last argument the message becomes "a opção --saida precisa de PASTA".
            if (!o.valor || o.nomes.first().size() == 1)
                continue;
            if (args.last() == QStringLiteral("--") + o.nomes.first())
                pedido.erro = QStringLiteral("a opção --%1 precisa de %2")
                                  .arg(o.nomes.first(), QLatin1String(o.valor));
        }
        // Tested last so that an unknown option takes precedence over the missing value: "--xyz
        // --saida" complains about --xyz.
        if (!desconhecidas.isEmpty()) {
            const QString& n = desconhecidas.first();
            pedido.erro = QStringLiteral("opção desconhecida: %1%2")
                              .arg(n.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), n);
        }
        return pedido;
    }
    // Help wins over everything else on the line, then the version: both only print.
    for (Pedido::Acao acao : {Pedido::Acao::Ajuda, Pedido::Acao::Versao}) {
        // The action is the outer loop, so the order on the line does not matter: "-v -h" gives
        // the help. A line that failed to parse has already returned its error.
        for (size_t k = 0; k < lidas.size(); ++k) {
            if (opcoes()[k].acao == acao && parser.isSet(lidas[k])) {
                pedido.acao = acao;
                return pedido;
            }
        }
    }
    // The memory's and the glossary's exchanges run without a window; one at a time, and with
    // no file to open beside it, so a mistyped line never half-runs.
    int tmx = 0, glossario = 0;
    // Counts values rather than options, so the same option given twice counts as two exchanges.
    // The action and file stored here are provisional: they stand only if the total turns out to
    // be one, and the error paths below discard them.
    for (size_t k = 0; k < lidas.size(); ++k) {
        const Pedido::Acao acao = opcoes()[k].acao;
        const bool deTmx = acao == Pedido::Acao::ImportarTmx || acao == Pedido::Acao::ExportarTmx;
        const bool deGlossario = acao == Pedido::Acao::ImportarGlossario ||
                                 acao == Pedido::Acao::ExportarGlossario;
        if ((deTmx || deGlossario) && parser.isSet(lidas[k])) {
            (deTmx ? tmx : glossario) += int(parser.values(lidas[k]).size());
            pedido.acao = acao;
            (deTmx ? pedido.arquivoTmx : pedido.arquivoGlossario) = parser.value(lidas[k]);
        }
    }
    bool doProjeto = false;
    for (size_t k = 0; k < lidas.size(); ++k)
        if (opcoes()[k].acao == Pedido::Acao::Verificar ||
            opcoes()[k].acao == Pedido::Acao::Estatisticas)
            doProjeto = doProjeto || parser.isSet(lidas[k]);
    // Checked before the update and the checker stages, since an exchange beside --verificar or
    // --estatisticas is refused whatever else is on the line. If both kinds of exchange are
    // present, the message names TMX.
    if ((tmx > 0 || glossario > 0) && doProjeto)
        return [&] {
            Pedido p;
            p.acao = Pedido::Acao::Erro;
            p.erro = QStringLiteral("a importação ou exportação%1 vai sozinha na linha de comando")
                         .arg(tmx > 0 ? QStringLiteral(" de TMX") : QStringLiteral(" de glossário"));
            return p;
        }();
    // The update to a new version: the old and the new English file, nothing else to open.
    bool atualizar = false, comAtualizacao = false;
    // Three table entries share this action. The one without a value is the command itself; the
    // other two only accompany it, which is why "--saida P" alone sets comAtualizacao but not
    // atualizar and is refused below.
    for (size_t k = 0; k < lidas.size(); ++k) {
        if (opcoes()[k].acao != Pedido::Acao::AtualizarVersao || !parser.isSet(lidas[k]))
            continue;
        if (opcoes()[k].valor)
            comAtualizacao = true;
        else
            atualizar = true;
        // Another option with a value under this action would need its own branch here, or its
        // value would be dropped.
        if (opcoes()[k].nomes.first() == u"saida")
            pedido.pastaSaida = parser.value(lidas[k]);
        else if (opcoes()[k].nomes.first() == u"relatorio")
            pedido.arquivoRelatorio = parser.value(lidas[k]);
    }
    if (atualizar || comAtualizacao) {
        QString erro;
        if (!atualizar)
            erro = QStringLiteral("--saida e --relatorio só servem com --atualizar-versao");
        else if (tmx + glossario > 0)
            erro = QStringLiteral("a atualização de versão não se junta à importação ou "
                                  "exportação de TMX ou de glossário");
        else if (doProjeto)
            erro = QStringLiteral("a atualização de versão não se junta a --verificar ou "
                                  "--estatisticas");
        else if (parser.positionalArguments().size() != 2)
            erro = QStringLiteral("a opção --atualizar-versao precisa de ANTIGO_EN e NOVO_EN");
        if (!erro.isEmpty()) {
            // Starting from a fresh Pedido drops the paths and the action collected above, so an
            // error carries nothing but its message.
            pedido = Pedido();
            pedido.acao = Pedido::Acao::Erro;
            pedido.erro = erro;
            return pedido;
        }
        pedido.acao = Pedido::Acao::AtualizarVersao;
        // Exactly two files, kept in the order given: the old English file first, the new one
        // second.
        pedido.arquivos = parser.positionalArguments();
        return pedido;
    }
    const int trocas = tmx + glossario;
    if (trocas > 1 || (trocas == 1 && !parser.positionalArguments().isEmpty())) {
        // Names the kind of exchange when there is just one. Two TMX options give tmx = 2 and
        // glossario = 0, hence " de TMX"; one of each gives 1 and 1, and the message stays
        // general.
        const QString de = glossario == 0 ? QStringLiteral(" de TMX")
                           : tmx == 0     ? QStringLiteral(" de glossário")
                                          : QString();
        pedido = Pedido();
        pedido.acao = Pedido::Acao::Erro;
        pedido.erro = trocas > 1
                          ? QStringLiteral("apenas uma importação ou exportação%1 por vez").arg(de)
                          : QStringLiteral("a importação ou exportação%1 não abre arquivos").arg(de);
        return pedido;
    }
    if (trocas == 1)
        return pedido;

    // The checker and the statistics: one path, no panes, and their options only with them.
    auto opcao = [&](const QString& nome) -> const QCommandLineOption& {
        // Finds an option by its first name. The references point into lidas, which no longer
        // grows at this stage, so they stay valid. The fallback after the loop is there to return
        // something for a name missing from the table; the four names asked for below are all in
        // it.
        for (size_t k = 0; k < lidas.size(); ++k)
            if (opcoes()[k].nomes.first() == nome)
                return lidas[k];
        return lidas.front();
    };
    auto erro = [](const QString& texto) {
        Pedido p;
        p.acao = Pedido::Acao::Erro;
        p.erro = texto;
        return p;
    };
    const QCommandLineOption& verificar = opcao(QStringLiteral("verificar"));
    const QCommandLineOption& estatisticas = opcao(QStringLiteral("estatisticas"));
    const QCommandLineOption& perfil = opcao(QStringLiteral("perfil"));
    const QCommandLineOption& formato = opcao(QStringLiteral("formato"));
    // Counts values, so a repeated --verificar is refused just like one --verificar with one
    // --estatisticas. Past this check exactly one of the two is set, and testing verificar alone
    // tells which.
    const qsizetype projeto = parser.values(verificar).size() + parser.values(estatisticas).size();
    if (projeto > 1)
        return erro(QStringLiteral("apenas um --verificar ou --estatisticas por vez"));
    if (projeto == 1) {
        if (!parser.positionalArguments().isEmpty())
            return erro(QStringLiteral("--verificar e --estatisticas não abrem arquivos"));
        const bool ehVerificar = parser.isSet(verificar);
        pedido.acao = ehVerificar ? Pedido::Acao::Verificar : Pedido::Acao::Estatisticas;
        pedido.caminho = parser.value(ehVerificar ? verificar : estatisticas);
        // The parser accepts an empty value, as in "--verificar=", so it has to be refused here.
        if (pedido.caminho.isEmpty())
            return erro(QStringLiteral("o CAMINHO de --%1 está vazio")
                            .arg(ehVerificar ? QStringLiteral("verificar")
                                             : QStringLiteral("estatisticas")));
        // value() returns the last of several values; refusing repeats keeps the earlier ones from
        // being silently ignored.
        if (parser.values(formato).size() > 1 || parser.values(perfil).size() > 1)
            return erro(QStringLiteral("--formato e --perfil valem uma vez cada"));
        if (parser.isSet(formato)) {
            // The comparison is case-sensitive: "csv" is accepted, "CSV" is an unknown format.
            // Without the option the Pedido keeps its initial format.
            const QString f = parser.value(formato);
            if (f == QStringLiteral("texto"))
                pedido.formato = Pedido::Formato::Texto;
            else if (f == QStringLiteral("csv"))
                pedido.formato = Pedido::Formato::Csv;
            else if (f == QStringLiteral("json"))
                pedido.formato = Pedido::Formato::Json;
            else
                return erro(QStringLiteral("formato desconhecido: %1 (use texto, csv ou json)")
                                .arg(f));
        }
        if (parser.isSet(perfil)) {
            if (!ehVerificar)
                return erro(QStringLiteral("--perfil vale apenas com --verificar"));
            // Just the presence of a name is checked here; whether such a profile exists is not
            // looked up.
            pedido.perfil = parser.value(perfil);
            if (pedido.perfil.isEmpty())
                return erro(QStringLiteral("o NOME de --perfil está vazio"));
        }
        return pedido;
    }
    // Reached with neither --verificar nor --estatisticas on the line, so these two options have
    // nothing to apply to.
    if (parser.isSet(formato) || parser.isSet(perfil))
        return erro(QStringLiteral("--formato e --perfil valem apenas com --verificar ou "
                                   "--estatisticas"));
    // The plain case keeps the action a new Pedido starts with. The number of files is not limited
    // here: planeja sets aside those that find no pane.
    pedido.arquivos = parser.positionalArguments();
    return pedido;
}

// Gives each pane to at most one file. Three passes: files with a marker claim their panes, the
// unmarked take the free ones, and the result is put together. Every argument ends up either in
// abrir or in semPainel.
Plano planeja(const QStringList& arquivos) {
    Plano plano;
    QSet<int> tomados;
    // Marked files first take their panes, so an unmarked file given earlier never sits in
    // the pane a later argument names by its marker.
    std::vector<std::optional<Idioma>> destino(size_t(arquivos.size()));
    for (qsizetype k = 0; k < arquivos.size(); ++k) {
        const std::optional<Idioma> marca = companheiros::languageOfRecent(arquivos[k]);
        // The first file with a given marker wins. A second one keeps an empty destination and is
        // not moved to another pane.
        if (marca && !tomados.contains(*marca)) {
            tomados.insert(*marca);
            destino[size_t(k)] = marca;
        }
    }
    for (qsizetype k = 0; k < arquivos.size(); ++k) {
        if (destino[size_t(k)])
            continue;
        const std::optional<Idioma> marca = companheiros::languageOfRecent(arquivos[k]);
        if (marca) // its pane went to an earlier file with the same marker
            continue;
        // Takes the first free pane in the order of Idiomas. With all panes taken the loop ends
        // without a destination, and the file goes to semPainel.
        for (Idioma i : Idiomas) {
            if (!tomados.contains(i)) {
                tomados.insert(i);
                destino[size_t(k)] = i;
                break;
            }
        }
    }
    // A separate pass, so both lists follow the order of the command line whichever pass placed
    // the file.
    for (qsizetype k = 0; k < arquivos.size(); ++k) {
        if (destino[size_t(k)])
            plano.abrir.push_back({*destino[size_t(k)], arquivos[k]});
        else
            plano.semPainel << arquivos[k];
    }
    return plano;
}

} // namespace vr::linhacomando
