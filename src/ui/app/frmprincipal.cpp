#include "ui/app/frmprincipal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

#include "ui/app/busca.h"
#include "ui/platform/errorbox.h"
#include "ui/platform/memo.h"

// The pictures live in the ui library; a static library's resources must be registered by hand.
static void registraRecursos() {
    Q_INIT_RESOURCE(velarune);
}

namespace vr {

namespace {

// Pixel fonts of the window: the named face where installed, else the system's font of the
// same kind at the same height.
QFont fonte(const QString& family, QFontDatabase::SystemFont fallback, int pixels) {
    QFont f = QFontDatabase::families().contains(family) ? QFont(family)
                                                         : QFontDatabase::systemFont(fallback);
    f.setPixelSize(pixels);
    return f;
}

QIcon icone(const QString& themeName, const QString& fallback,
            const QString& disabledFallback = {}) {
    QIcon own(QStringLiteral(":/icons/%1.png").arg(fallback));
    if (!disabledFallback.isEmpty())
        own.addFile(QStringLiteral(":/icons/%1.png").arg(disabledFallback), {}, QIcon::Disabled);
    QIcon themed = QIcon::fromTheme(themeName);
    // A theme may name the icon without having a picture of it at our size.
    if (themed.isNull() || themed.pixmap(QSize(16, 16)).isNull())
        return own;
    if (!disabledFallback.isEmpty()) {
        // Keep a look of our own for the disabled save button when the theme has none.
        for (const QSize& s : themed.availableSizes())
            themed.addPixmap(themed.pixmap(s, QIcon::Disabled), QIcon::Disabled);
    }
    return themed;
}

// Icons and type names from the name alone. The stock provider reads the start of every file
// it lists to guess its type, and a read of a special file (in /proc, a pipe) never returns:
// the dialog would hang the program.
class IconesPeloNome : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    using QFileIconProvider::icon;
    QString type(const QFileInfo& info) const override {
        if (info.isDir())
            return QStringLiteral("Pasta");
        return m_mime.mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    }

private:
    QMimeDatabase m_mime;
};

QFileDialog* criaDialogo(QWidget* parent, const char* name, QFileDialog::AcceptMode mode) {
    static IconesPeloNome icones;
    auto* d = new QFileDialog(parent);
    d->setObjectName(QLatin1String(name));
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setIconProvider(&icones);
    d->setAcceptMode(mode);
    d->setFileMode(QFileDialog::AnyFile);
    d->setDefaultSuffix(QStringLiteral("txt"));
    d->setSizeGripEnabled(true);
    return d;
}

} // namespace

QFileDialog* TfrmPrincipal::openDialog() {
    // Built on first use: a file dialog starts reading its folder as soon as it exists.
    if (!m_OpenDialog)
        m_OpenDialog = criaDialogo(this, "OpenDialog", QFileDialog::AcceptOpen);
    return m_OpenDialog;
}

QFileDialog* TfrmPrincipal::saveDialog() {
    if (!m_SaveDialog)
        m_SaveDialog = criaDialogo(this, "SaveDialog", QFileDialog::AcceptSave);
    return m_SaveDialog;
}

QString TfrmPrincipal::nomeIdioma(Idioma i) {
    static const char* const nomes[] = {"Ingles", "Espanhol", "Portugues"};
    return QString::fromLatin1(nomes[i]);
}

QString TfrmPrincipal::legendaPadrao(Idioma i) {
    static const QString legendas[] = {QStringLiteral("Arquivo em Inglês"),
                                       QStringLiteral("Arquivo em Espanhol"),
                                       QStringLiteral("Arquivo em Português")};
    return legendas[i];
}

TfrmPrincipal::TfrmPrincipal(const QString& configPath, QWidget* parent)
    : QMainWindow(parent), m_configPath(configPath) {
    registraRecursos();
    setObjectName(QStringLiteral("frmPrincipal"));
    if (m_configPath.isEmpty())
        m_configPath = QDir(QCoreApplication::applicationDirPath()).filePath("Config.ini");
    setWindowTitle(QStringLiteral("Velarune"));
    setFont(fonte(QStringLiteral("MS Sans Serif"), QFontDatabase::GeneralFont, 11));
    criaControles();
    criaComandos();
    criaMenus();
    FormCreate();
}

TfrmPrincipal::~TfrmPrincipal() = default;

IniFile& TfrmPrincipal::ArquivoConfig() {
    if (!FConfig)
        FConfig = std::make_unique<IniFile>(m_configPath);
    return *FConfig;
}

// ---------------------------------------------------------------------------------------------
// Controls

void TfrmPrincipal::criaControles() {
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    m_client->setAutoFillBackground(true);
    m_client->setBackgroundRole(QPalette::Button);
    setCentralWidget(m_client);
    m_client->installEventFilter(this);

    for (Idioma i : Idiomas)
        criaPainel(i, m_client);

    m_mmoComparacao = new Memo(m_client);
    m_mmoComparacao->setObjectName(QStringLiteral("mmoComparacao"));
    m_mmoComparacao->setAccessibleName(QStringLiteral("Comparação"));
    m_mmoComparacao->setFrameShape(QFrame::NoFrame);
    m_mmoComparacao->SendScintilla(QsciScintillaBase::SCI_SETVSCROLLBAR, 0L);
    m_mmoComparacao->setPaper(QColor(192, 220, 192));
    m_mmoComparacao->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK,
                                   QsciScintillaBase::STYLE_DEFAULT, QColor(192, 220, 192));
    m_mmoComparacao->setGeometry(8, 485, 745, 62);
    connect(m_mmoComparacao, &Memo::focusEntered, this,
            [this] { guarded([&] { mmoComparacaoEnter(); }); });
    connect(m_mmoComparacao, &Memo::focusLeft, this,
            [this] { guarded([&] { mmoComparacaoExit(); }); });
    connect(m_mmoComparacao, &Memo::memoChanged, this, [this] {
        guarded([&] { mmoComparacaoChange(); });
        AtualizaComandosBusca();
    });

    m_edtOriginal = new QLineEdit(m_client);
    m_edtOriginal->setObjectName(QStringLiteral("edtOriginal"));
    m_edtOriginal->setAccessibleName(QStringLiteral("Palavra original"));
    m_edtOriginal->setGeometry(8, 524, 73, 21);
    m_btnSubstituir = new QPushButton(QStringLiteral("Substituir"), m_client);
    m_btnSubstituir->setObjectName(QStringLiteral("btnSubstituir"));
    m_btnSubstituir->setGeometry(88, 524, 75, 21);
    m_edtNovaPalavra = new QLineEdit(m_client);
    m_edtNovaPalavra->setObjectName(QStringLiteral("edtNovaPalavra"));
    m_edtNovaPalavra->setAccessibleName(QStringLiteral("Nova palavra"));
    m_edtNovaPalavra->setGeometry(168, 524, 73, 21);
    connect(m_btnSubstituir, &QPushButton::clicked, this,
            [this] { guarded([&] { btnSubstituirClick(); }); });
    for (QLineEdit* e : {m_edtOriginal, m_edtNovaPalavra})
        connect(e, &QLineEdit::textChanged, this, [this] { AtualizaComandosBusca(); });
    for (QWidget* w : {static_cast<QWidget*>(m_edtOriginal), static_cast<QWidget*>(m_btnSubstituir),
                       static_cast<QWidget*>(m_edtNovaPalavra)})
        w->setVisible(false);
    // The bar is the only place the Tab key walks through; editors are skipped.
    m_edtOriginal->setFocusPolicy(Qt::StrongFocus);
    m_edtNovaPalavra->setFocusPolicy(Qt::StrongFocus);
    m_btnSubstituir->setFocusPolicy(Qt::StrongFocus);
    QWidget::setTabOrder(m_edtOriginal, m_edtNovaPalavra);
    QWidget::setTabOrder(m_edtNovaPalavra, m_btnSubstituir);

    m_Relogio = new QTimer(this);
    m_Relogio->setObjectName(QStringLiteral("Relogio"));
    m_Relogio->setInterval(1000);
    m_Relogio->start();

    m_busca = new BuscaTexto(this);
}

void TfrmPrincipal::criaPainel(Idioma i, QWidget* client) {
    Painel& p = m_painel[i];
    const QString nome = nomeIdioma(i);
    const int topo = 8 + 160 * i;

    p.lblNomeArq = new QLabel(legendaPadrao(i), client);
    p.lblNomeArq->setObjectName("lblNomeArq" + nome);
    // The caption is a file path: shown as it is, never as markup or with access keys.
    p.lblNomeArq->setTextFormat(Qt::PlainText);
    p.lblNomeArq->setFont(fonte(QStringLiteral("MS Sans Serif"), QFontDatabase::GeneralFont, 13));
    p.lblNomeArq->setGeometry(8, topo, 585, 16);

    p.lblModArq = new QLabel(QStringLiteral("Modificado"), client);
    p.lblModArq->setObjectName("lblModArq" + nome);
    p.lblModArq->setGeometry(600, topo + 2, 52, 13);
    p.lblModArq->setVisible(false);

    p.lblLinhaArq = new QLabel(QStringLiteral("Linha: 00000"), client);
    p.lblLinhaArq->setObjectName("lblLinhaArq" + nome);
    p.lblLinhaArq->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    p.lblLinhaArq->setGeometry(672, topo + 2, 78, 13);

    p.mmoArq = new Memo(client);
    p.mmoArq->setObjectName("mmoArq" + nome);
    p.mmoArq->setAccessibleName(legendaPadrao(i));
    p.mmoArq->setGeometry(8, topo + 16, 745, 137);
    if (i == Espanhol)
        p.mmoArq->setOemConvert(true);
    p.mmoArq->setHideSelection(i == Portugues);

    struct Botao {
        QToolButton* Painel::*membro;
        const char* prefixo;
        const char* dica;
        QIcon icon;
    };
    const Botao botoes[] = {
        {&Painel::btnCarregaArq, "btnCarregaArq", "Carrega um arquivo",
         icone(QStringLiteral("document-open"), QStringLiteral("carrega"))},
        {&Painel::btnSalvaArq, "btnSalvaArq", "Salva o arquivo",
         icone(QStringLiteral("document-save"), QStringLiteral("salva"),
               QStringLiteral("salva_desabilitado"))},
        {&Painel::btnFechaArq, "btnFechaArq", "Fecha o arquivo",
         icone(QStringLiteral("window-close"), QStringLiteral("fecha"))},
        {&Painel::btnOrdenaArq, "btnOrdenaArq", "Ordena o arquivo",
         icone(QStringLiteral("view-sort-ascending"), QStringLiteral("ordena"))},
    };
    int k = 0;
    for (const Botao& b : botoes) {
        auto* btn = new QToolButton(client);
        btn->setObjectName(QLatin1String(b.prefixo) + nome);
        btn->setIcon(b.icon);
        btn->setIconSize(QSize(16, 16));
        btn->setToolTip(QString::fromUtf8(b.dica));
        btn->setAccessibleName(QString::fromUtf8(b.dica));
        btn->setAutoRaise(true);
        btn->setFocusPolicy(Qt::NoFocus); // speed buttons never take the focus
        btn->setGeometry(757, topo + 16 + 24 * k++, 23, 22);
        p.*(b.membro) = btn;
    }
    connect(p.btnSalvaArq, &QToolButton::clicked, this,
            [this, i] { guarded([&] { btnSalvaArqClick(i); }); });
    connect(p.btnFechaArq, &QToolButton::clicked, this,
            [this, i] { guarded([&] { btnFechaArqClick(i); }); });
    connect(p.btnCarregaArq, &QToolButton::clicked, this,
            [this, i] { guarded([&] { btnCarregaArqClick(i); }); });
    connect(p.btnOrdenaArq, &QToolButton::clicked, this,
            [this, i] { guarded([&] { btnOrdenaArqClick(i); }); });

    // The editor's events, run at once inside the operation that raised them.
    connect(p.mmoArq, &Memo::memoChanged, this, [this, i] {
        guarded([&] { mmoArqChange(i); });
        AtualizaComandosBusca();
    });
    connect(p.mmoArq, &Memo::keyReleased, this,
            [this, i](int key) { guarded([&] { mmoArqKeyUp(i, key); }); });
    connect(p.mmoArq, &Memo::mousePressed, this,
            [this, i] { guarded([&] { mmoArqMouseDown(i); }); });
}

// ---------------------------------------------------------------------------------------------
// Commands and menus

QAction* TfrmPrincipal::criaComando(const char* name, const QString& caption,
                                    const QKeySequence& key) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    // Commands live on the window, so their shortcuts work whether or not a menu shows them.
    addAction(a);
    return a;
}

void TfrmPrincipal::criaComandos() {
    auto run = [this](QAction* a, auto handler) {
        connect(a, &QAction::triggered, this,
                [this, handler] { guarded([&] { (this->*handler)(); }); });
    };
    actSalvarArquivo = criaComando("actSalvarArquivo", QStringLiteral("Salvar"),
                                   QKeySequence(Qt::CTRL | Qt::Key_S));
    run(actSalvarArquivo, &TfrmPrincipal::actSalvarArquivoExecute);

    SearchFind1 =
        criaComando("SearchFind1", QStringLiteral("&Procurar"), QKeySequence(Qt::CTRL | Qt::Key_F));
    SearchFindNext1 = criaComando("SearchFindNext1", QStringLiteral("Procurar pró&ximo"),
                                  QKeySequence(Qt::Key_F3));
    SearchReplace1 = criaComando("SearchReplace1", QStringLiteral("&Substituir"),
                                 QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(SearchFind1, &QAction::triggered, this,
            [this] { guarded([&] { m_busca->find(QApplication::focusWidget()); }); });
    connect(SearchFindNext1, &QAction::triggered, this,
            [this] { guarded([&] { m_busca->findNext(QApplication::focusWidget()); }); });
    connect(SearchReplace1, &QAction::triggered, this,
            [this] { guarded([&] { m_busca->replace(QApplication::focusWidget()); }); });

    actSubstituicao =
        criaComando("actSubstituicao", QString(), QKeySequence(Qt::CTRL | Qt::Key_F11));
    run(actSubstituicao, &TfrmPrincipal::actSubstituicaoExecute);

    actSeta1AreaTrabalho = criaComando("actSeta1AreaTrabalho", QStringLiteral("1 Área de Trabalho"),
                                       QKeySequence(Qt::CTRL | Qt::Key_F1));
    actSeta2AreaTrabalho =
        criaComando("actSeta2AreaTrabalho", QStringLiteral("2 Áreas de Trabalho"),
                    QKeySequence(Qt::CTRL | Qt::Key_F2));
    actSeta3AreaTrabalho =
        criaComando("actSeta3AreaTrabalho", QStringLiteral("3 Áreas de Trabalho"),
                    QKeySequence(Qt::CTRL | Qt::Key_F3));
    for (QAction* a : {actSeta1AreaTrabalho, actSeta2AreaTrabalho, actSeta3AreaTrabalho})
        a->setCheckable(true);
    actSeta3AreaTrabalho->setChecked(true);
    run(actSeta1AreaTrabalho, &TfrmPrincipal::actSeta1AreaTrabalhoExecute);
    run(actSeta2AreaTrabalho, &TfrmPrincipal::actSeta2AreaTrabalhoExecute);
    run(actSeta3AreaTrabalho, &TfrmPrincipal::actSeta3AreaTrabalhoExecute);

    actSalvarTodos = criaComando("actSalvarTodos", QStringLiteral("Salvar &todos"),
                                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    run(actSalvarTodos, &TfrmPrincipal::actSalvarTodosExecute);
    actFecharTodos = criaComando("actFecharTodos", QStringLiteral("&Fechar todos"),
                                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F));
    run(actFecharTodos, &TfrmPrincipal::actFecharTodosExecute);

    actAbreArqIngles = criaComando("actAbreArqIngles", QStringLiteral("Em &Inglês"),
                                   QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I));
    actAbreArqEspanhol = criaComando("actAbreArqEspanhol", QStringLiteral("Em &Espanhol"),
                                     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    actAbreArqPortugues = criaComando("actAbreArqPortugues", QStringLiteral("Em &Português"),
                                      QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    for (Idioma i : Idiomas) {
        QAction* abre = (i == Ingles)     ? actAbreArqIngles
                        : (i == Espanhol) ? actAbreArqEspanhol
                                          : actAbreArqPortugues;
        connect(abre, &QAction::triggered, this,
                [this, i] { guarded([&] { actAbreArqExecute(i); }); });
    }
    actSobre = criaComando("actSobre", QStringLiteral("&Sobre"), QKeySequence(Qt::Key_F1));

    connect(qApp, &QApplication::focusChanged, this, [this] { AtualizaComandosBusca(); });
    connect(m_busca, &BuscaTexto::searchTextChanged, this, [this] { AtualizaComandosBusca(); });
    AtualizaComandosBusca();
}

QAction* TfrmPrincipal::entradaDoComando(QMenu* menu, const char* name, QAction* command) {
    // The menu entry is its own action that runs the command: hiding the entry must not take
    // the command's shortcut away, and Qt drops the shortcut of a hidden action.
    auto* e = new QAction(menu);
    e->setObjectName(QLatin1String(name));
    auto sync = [e, command] {
        QString text = command->text();
        if (!command->shortcut().isEmpty())
            text += u'\t' + command->shortcut().toString(QKeySequence::NativeText);
        e->setText(text);
        e->setEnabled(command->isEnabled());
        e->setCheckable(command->isCheckable());
        e->setChecked(command->isChecked());
    };
    sync();
    connect(command, &QAction::changed, e, sync);
    connect(e, &QAction::triggered, command, [command, e] {
        command->trigger();
        e->setChecked(command->isChecked());
    });
    menu->addAction(e);
    return e;
}

QAction* TfrmPrincipal::criaOpcao(QMenu* menu, const char* name, const QString& caption) {
    auto* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    a->setCheckable(true);
    return a;
}

void TfrmPrincipal::setComandoVisivel(QAction* command, bool visible) {
    const auto entries = findChildren<QAction*>();
    for (QAction* e : entries) {
        if (e->property("comando").value<QAction*>() == command)
            e->setVisible(visible);
    }
}

void TfrmPrincipal::criaMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    auto menu = [&](QMenu* parent, const char* name, const QString& caption) {
        QMenu* m = parent ? parent->addMenu(caption) : bar->addMenu(caption);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("Entrada"));
        return m;
    };
    auto separador = [](QMenu* m, const char* name) {
        m->addSeparator()->setObjectName(QLatin1String(name));
    };
    auto liga = [&](QMenu* m, const char* name, QAction* command) {
        QAction* e = entradaDoComando(m, name, command);
        e->setProperty("comando", QVariant::fromValue(command));
        return e;
    };

    QMenu* arquivo = menu(nullptr, "Arquivo1", QStringLiteral("&Arquivo"));
    mnuRecentes = menu(arquivo, "mnuRecentes", QStringLiteral("&Recentes ..."));
    separador(arquivo, "N2");
    QMenu* abrir = menu(arquivo, "mnuAbrirArquivos", QStringLiteral("&Abrir ..."));
    liga(abrir, "mnuAbrirIngles", actAbreArqIngles);
    liga(abrir, "mnuAbrirEspanhol", actAbreArqEspanhol);
    liga(abrir, "mnuAbrirPortugues", actAbreArqPortugues);
    liga(arquivo, "mnuSalvarTodos", actSalvarTodos);
    liga(arquivo, "mnuFecharTodos", actFecharTodos);
    separador(arquivo, "N1");
    QAction* sair = arquivo->addAction(QStringLiteral("&Sair"));
    sair->setObjectName(QStringLiteral("Sair1"));
    connect(sair, &QAction::triggered, this, [this] { guarded([&] { Sair1Click(); }); });

    QMenu* editar = menu(nullptr, "mnuEditar", QStringLiteral("&Editar"));
    liga(editar, "mnuProcurar", SearchFind1);
    liga(editar, "mnuProcurarProximo", SearchFindNext1);
    liga(editar, "mnuSubstituir", SearchReplace1);

    QMenu* config = menu(nullptr, "mnuConfiguracao", QStringLiteral("&Configurações"));
    QMenu* areas = menu(config, "mnuAreaTrabalho", QStringLiteral("&Áreas de Trabalho"));
    mnu1AreaTrabalho = liga(areas, "mnu1AreaTrabalho", actSeta1AreaTrabalho);
    mnu2AreaTrabalho = liga(areas, "mnu2AreaTrabalho", actSeta2AreaTrabalho);
    mnu3AreaTrabalho = liga(areas, "mnu3AreaTrabalho", actSeta3AreaTrabalho);
    mnuOrdenarArquivosIniciar = criaOpcao(config, "mnuOrdenarArquivosIniciar",
                                          QStringLiteral("&Ordernar arquivos ao carregar"));
    mnuAutoAbrirArqTraducoes = criaOpcao(config, "mnuAutoAbrirArqTraducoes",
                                         QStringLiteral("Auto-abrir arquivos de tradução"));
    mnuAutoRolarHorizontal =
        criaOpcao(config, "mnuAutoRolarHorizontal", QStringLiteral("Auto-&rolagem horizontal"));
    mnuBackupPeriodico =
        criaOpcao(config, "mnuBackupPeriodico", QStringLiteral("&Efetuar backup periódico"));
    mnuBackupPeriodico->setChecked(true);
    connect(mnuOrdenarArquivosIniciar, &QAction::triggered, this,
            [this] { guarded([&] { mnuOrdenarArquivosIniciarClick(); }); });
    connect(mnuAutoAbrirArqTraducoes, &QAction::triggered, this,
            [this] { guarded([&] { mnuAutoAbrirArqTraducoesClick(); }); });
    connect(mnuAutoRolarHorizontal, &QAction::triggered, this,
            [this] { guarded([&] { mnuAutoRolarHorizontalClick(); }); });
    connect(mnuBackupPeriodico, &QAction::triggered, this,
            [this] { guarded([&] { mnuBackupPeriodicoClick(); }); });

    QMenu* oblivion = menu(nullptr, "mnuEditOblivion", QStringLiteral("&Oblivion"));
    oblivion->addAction(QStringLiteral("&Corrigir formatação"))
        ->setObjectName(QStringLiteral("mnuOblivionCorrigirArquivos"));
    QMenu* nwn = menu(nullptr, "mnuNWN", QStringLiteral("NwN"));
    nwn->addAction(QStringLiteral("&Abrir dicionário"))
        ->setObjectName(QStringLiteral("mnuNwnAbrirDicionario"));
    nwn->addAction(QStringLiteral("&Corrigir formatação"))
        ->setObjectName(QStringLiteral("mnuNwNCorrigirArquivo"));
    QMenu* ajuda = menu(nullptr, "Ajuda1", QStringLiteral("Aj&uda"));
    liga(ajuda, "Sobre1", actSobre);
}

void TfrmPrincipal::AtualizaComandosBusca() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && !isAncestorOf(focus))
        focus = nullptr; // the find dialog itself is no target
    SearchFind1->setEnabled(m_busca->canFind(focus));
    SearchReplace1->setEnabled(m_busca->canFind(focus));
    SearchFindNext1->setEnabled(m_busca->canFindNext(focus));
}

// ---------------------------------------------------------------------------------------------
// Events

void TfrmPrincipal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TfrmPrincipal::closeEvent(QCloseEvent* e) {
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

bool TfrmPrincipal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize)
        guarded([&] { FormResize(); });
    return QMainWindow::eventFilter(watched, event);
}

void TfrmPrincipal::Sair1Click() {
    close();
}

} // namespace vr
