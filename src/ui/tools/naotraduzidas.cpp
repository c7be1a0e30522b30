#include "ui/tools/naotraduzidas.h"

#include <QColor>
#include <QEvent>

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/tools/traducao.h"
#include "ui/platform/aparencia.h"
#include "ui/platform/memo.h"

namespace vr {

namespace {

using Sci = QsciScintillaBase;

// Up to this many touched lines are read one by one; beyond, in one pass over the buffers.
constexpr int LimiteLinhaALinha = 16;

long linhasSci(const Memo* m) {
    return m->SendScintilla(Sci::SCI_GETLINECOUNT);
}

void* documento(const Memo* m) {
    return m->SendScintillaPtrResult(Sci::SCI_GETDOCPOINTER);
}

// Byte position where a line starts; the text's length for the lines past the last one.
long inicioDaLinha(const Memo* m, long linha) {
    if (linha >= linhasSci(m))
        return m->SendScintilla(Sci::SCI_GETLENGTH);
    return m->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)linha);
}

// The editor's bytes [pos, pos + len) in place. Scintilla keeps its text in two parts around a
// gap; a range pointer moves the gap out of the range only (a few bytes when the gap is at the
// last edit, which the range starts at), where the whole-text pointer would move the gap to
// the very end on every edit. Valid until the editor's text changes.
const char* bytesEm(const Memo* m, long pos, long len) {
    if (len <= 0)
        return nullptr;
    if constexpr (sizeof(long) >= sizeof(void*)) {
        return reinterpret_cast<const char*>(
            m->SendScintilla(Sci::SCI_GETRANGEPOINTER, (unsigned long)pos, len));
    } else {
        // Where a long cannot hold a pointer, only the pointer-returning call is safe.
        return static_cast<const char*>(m->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER)) +
               pos;
    }
}

// Line i of the editor without its line break; empty past the last line.
QByteArrayView linhaDe(const Memo* m, long i) {
    if (i < 0 || i >= linhasSci(m))
        return {};
    const long inicio = m->SendScintilla(Sci::SCI_POSITIONFROMLINE, (unsigned long)i);
    const long fim = m->SendScintilla(Sci::SCI_GETLINEENDPOSITION, (unsigned long)i);
    return QByteArrayView(bytesEm(m, inicio, fim - inicio), fim - inicio);
}

// Splits a run of an editor's bytes into lines. The pane editor holds CR LF breaks only, so the
// quick way splits at LF alone and drops the CR before it; the exact way splits where
// Scintilla does, also at a lone CR, for a text that holds one (sent to the editor past its
// own operations), so such a CR never shifts the pairing. `lido()` tells how far the run was
// read, which is how a quick pass finds out it met a lone CR.
class Linhas {
public:
    Linhas(const char* p, long n, bool exato)
        : m_inicio(p), m_p(p), m_fim(p ? p + n : p), m_exato(exato) {}
    long lido() const { return long(m_p - m_inicio); }
    // Lines read before the end of the run.
    long lidas() const { return m_lidas; }
    // The next line; the empty line past the end.
    QByteArrayView proxima() {
        if (m_p == m_fim)
            return {};
        const char* inicio = m_p;
        ++m_lidas;
        const auto* lf =
            static_cast<const char*>(std::memchr(inicio, '\n', size_t(m_fim - inicio)));
        const char* fimSeg = lf ? lf : m_fim;
        if (m_exato) {
            const auto* cr =
                static_cast<const char*>(std::memchr(inicio, '\r', size_t(fimSeg - inicio)));
            if (cr && (cr + 1 < fimSeg || !lf)) {
                // A CR not followed by this segment's LF ends a line of its own.
                m_p = cr + 1;
                return QByteArrayView(inicio, cr - inicio);
            }
        }
        m_p = lf ? lf + 1 : m_fim;
        if (lf && fimSeg > inicio && fimSeg[-1] == '\r')
            --fimSeg;
        return QByteArrayView(inicio, fimSeg - inicio);
    }

private:
    const char* m_inicio;
    const char* m_p;
    const char* m_fim;
    bool m_exato;
    long m_lidas = 0;
};

} // namespace

NaoTraduzidas::NaoTraduzidas(Memo* ingles, Memo* portugues, QObject* parent)
    : QObject(parent), m_memo{ingles, portugues} {
    for (Lado lado : {En, Pt}) {
        Memo* m = m_memo[lado];
        connect(m, &QsciScintillaBase::SCN_MODIFIED, this,
                [this, lado](int posicao, int tipo, const char*, int, int, int, int, int, int,
                             int) { aviso(lado, posicao, tipo); });
        connect(m, &Memo::memoChanged, this, [this] {
            if (m_ativo)
                atualizaEAvisa();
        });
        // The paint of either pane also checks for a document swapped in without a signal
        // (an emptied pane).
        m->viewport()->installEventFilter(this);
    }
    Memo* pt = m_memo[Pt];
    connect(pt, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int mudou) {
        if (m_ativo && (mudou & Sci::SC_UPDATE_V_SCROLL))
            marcaVisiveis();
    });
    pt->installEventFilter(this);
    // A marker belongs to the view, so it stays defined across the documents the pane loads.
    pt->SendScintilla(Sci::SCI_MARKERDEFINE, Marcador, long(Sci::SC_MARK_BACKGROUND));
    pt->SendScintilla(Sci::SCI_MARKERSETBACK, Marcador,
                      coresMarcaNaoTraduzida(pt->palette()).fundo);
}

NaoTraduzidas::~NaoTraduzidas() = default;

void NaoTraduzidas::setAtivo(bool ativo) {
    if (ativo == m_ativo)
        return;
    m_ativo = ativo;
    if (ativo) {
        reavalia();
    } else {
        esquece();
        apagaMarcas();
        emit contagemMudou();
    }
}

void NaoTraduzidas::esquece() {
    m_nao = std::vector<unsigned char>();
    m_traduzidas = m_linhasIngles = m_linhasPortugues = 0;
    m_de = 0;
    m_ate = -1;
    m_ateOFim = m_tudo = false;
    m_doc = {};
    m_linhasSci = {};
}

void NaoTraduzidas::reavalia() {
    if (!m_ativo)
        return;
    m_tudo = true;
    atualiza();
    marcaVisiveis();
    emit contagemMudou();
}

// ---- following the changes -------------------------------------------------------------------

void NaoTraduzidas::aviso(Lado lado, int posicao, int tipo) {
    if (!m_ativo || !(tipo & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)))
        return;
    const Memo* m = m_memo[lado];
    void* const doc = documento(m);
    const long linhas = linhasSci(m);
    if (doc != m_doc[lado]) {
        m_tudo = true;
        m_doc[lado] = doc;
    } else if (linhas != m_linhasSci[lado]) {
        // The previous change (already done when this notice comes) added or removed lines.
        m_ateOFim = true;
    }
    m_linhasSci[lado] = linhas;
    const int linha =
        int(m->SendScintilla(Sci::SCI_LINEFROMPOSITION, (unsigned long)std::max(0, posicao)));
    m_de = m_ate < m_de ? linha : std::min(m_de, linha);
    m_ate = std::max(m_ate, linha);
}

bool NaoTraduzidas::atualiza() const {
    if (!m_ativo)
        return false;
    for (Lado lado : {En, Pt}) {
        const Memo* m = m_memo[lado];
        void* const doc = documento(m);
        const long linhas = linhasSci(m);
        if (doc != m_doc[lado])
            m_tudo = true;
        else if (linhas != m_linhasSci[lado])
            m_ateOFim = true;
        m_doc[lado] = doc;
        m_linhasSci[lado] = linhas;
    }
    const int antes[3] = {m_traduzidas, m_linhasIngles, m_linhasPortugues};
    if (m_tudo)
        avalia(0, INT_MAX);
    else if (m_ate >= m_de)
        avalia(m_de, m_ateOFim ? INT_MAX : m_ate + 1);
    else
        return false;
    m_de = 0;
    m_ate = -1;
    m_ateOFim = m_tudo = false;
    return antes[0] != m_traduzidas || antes[1] != m_linhasIngles || antes[2] != m_linhasPortugues;
}

void NaoTraduzidas::atualizaEAvisa() {
    const bool mudou = atualiza();
    marcaVisiveis();
    if (mudou)
        emit contagemMudou();
}

void NaoTraduzidas::atualizaDeLeitura() const {
    if (!atualiza() || m_avisoAgendado)
        return;
    // A query is no place to call the window back.
    m_avisoAgendado = true;
    auto* self = const_cast<NaoTraduzidas*>(this);
    QMetaObject::invokeMethod(
        self,
        [self] {
            self->m_avisoAgendado = false;
            if (!self->m_ativo)
                return;
            self->atualiza();
            self->marcaVisiveis();
            emit self->contagemMudou();
        },
        Qt::QueuedConnection);
}

// Evaluates the Portuguese lines [de, ate) again (ate may be INT_MAX: to the end).
void NaoTraduzidas::avalia(int de, int ate) const {
    const int novo = m_memo[Pt]->count();
    const int antigo = int(m_nao.size());
    if (novo != antigo) {
        // Lines came or went: the ones that appeared are evaluated, the ones gone leave the
        // count.
        de = std::min({de, novo, antigo});
        ate = std::max({ate, novo, antigo});
    }
    de = std::max(0, de);
    for (int i = de, n = std::min(ate, antigo); i < n; ++i)
        m_traduzidas -= !m_nao[size_t(i)];
    m_nao.resize(size_t(novo));
    ate = std::min(ate, novo);
    if (ate - de > LimiteLinhaALinha)
        avaliaCorrido(de, ate);
    else if (ate > de)
        avaliaLinhaALinha(de, ate);
    m_linhasPortugues = novo;
    m_linhasIngles = m_memo[En]->count();
}

void NaoTraduzidas::avaliaLinhaALinha(int de, int ate) const {
    const Memo* pt = m_memo[Pt];
    const Memo* en = m_memo[En];
    for (int i = de; i < ate; ++i) {
        const bool nao = traducao::naoTraduzida(linhaDe(pt, i), linhaDe(en, i));
        m_nao[size_t(i)] = nao;
        m_traduzidas += !nao;
    }
}

void NaoTraduzidas::avaliaCorrido(int de, int ate) const {
    const Memo* pt = m_memo[Pt];
    const Memo* en = m_memo[En];
    const long ptInicio = inicioDaLinha(pt, de);
    const long ptTam = pt->SendScintilla(Sci::SCI_GETLENGTH) - ptInicio;
    const long enInicio = inicioDaLinha(en, de);
    const long enTam = en->SendScintilla(Sci::SCI_GETLENGTH) - enInicio;
    unsigned char* nao = m_nao.data();
    for (bool exato : {false, true}) {
        Linhas linhasPt(bytesEm(pt, ptInicio, ptTam), ptTam, exato);
        Linhas linhasEn(bytesEm(en, enInicio, enTam), enTam, exato);
        for (int i = de; i < ate; ++i)
            nao[i] = traducao::naoTraduzida(linhasPt.proxima(), linhasEn.proxima());
        // Where Scintilla starts the line after the lines read, the split agreed with its
        // lines all along; otherwise the run held a lone CR, and the exact split reads it again.
        if (exato || (ptInicio + linhasPt.lido() == inicioDaLinha(pt, de + linhasPt.lidas()) &&
                      enInicio + linhasEn.lido() == inicioDaLinha(en, de + linhasEn.lidas())))
            break;
    }
    m_traduzidas += int(std::count(nao + de, nao + ate, 0));
}

// ---- queries ---------------------------------------------------------------------------------

int NaoTraduzidas::traduzidas() const {
    atualizaDeLeitura();
    return m_traduzidas;
}

int NaoTraduzidas::linhasIngles() const {
    atualizaDeLeitura();
    return m_linhasIngles;
}

int NaoTraduzidas::linhasPortugues() const {
    atualizaDeLeitura();
    return m_linhasPortugues;
}

bool NaoTraduzidas::naoTraduzida(int linha) const {
    atualizaDeLeitura();
    return linha >= 0 && size_t(linha) < m_nao.size() && m_nao[size_t(linha)];
}

int NaoTraduzidas::proxima(int deLinha) const {
    atualizaDeLeitura();
    const auto inicio =
        m_nao.begin() + std::clamp<qint64>(qint64(deLinha) + 1, 0, qint64(m_nao.size()));
    const auto it = std::find(inicio, m_nao.end(), 1);
    return it == m_nao.end() ? -1 : int(it - m_nao.begin());
}

int NaoTraduzidas::anterior(int deLinha) const {
    atualizaDeLeitura();
    for (qint64 i = std::min<qint64>(deLinha, qint64(m_nao.size())) - 1; i >= 0; --i) {
        if (m_nao[size_t(i)])
            return int(i);
    }
    return -1;
}

// ---- marks -----------------------------------------------------------------------------------

void NaoTraduzidas::setMarcasVisiveis(bool visiveis) {
    if (visiveis == m_marcasVisiveis)
        return;
    m_marcasVisiveis = visiveis;
    if (visiveis)
        marcaVisiveis();
    else
        apagaMarcas();
}

void NaoTraduzidas::marcaVisiveis() {
    if (!m_ativo || !m_marcasVisiveis)
        return;
    Memo* pt = m_memo[Pt];
    // No folding and no wrapping: display lines are document lines.
    const long primeira = pt->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    const long ultima =
        std::min(primeira + pt->SendScintilla(Sci::SCI_LINESONSCREEN) + 1, linhasSci(pt) - 1);
    const long bit = 1L << Marcador;
    for (long i = primeira; i <= ultima; ++i) {
        const bool quer = size_t(i) < m_nao.size() && m_nao[size_t(i)];
        const bool tem = pt->SendScintilla(Sci::SCI_MARKERGET, (unsigned long)i) & bit;
        if (quer && !tem)
            pt->SendScintilla(Sci::SCI_MARKERADD, (unsigned long)i, long(Marcador));
        else if (!quer && tem)
            pt->SendScintilla(Sci::SCI_MARKERDELETE, (unsigned long)i, long(Marcador));
    }
}

void NaoTraduzidas::apagaMarcas() {
    m_memo[Pt]->SendScintilla(Sci::SCI_MARKERDELETEALL, long(Marcador));
}

bool NaoTraduzidas::eventFilter(QObject* watched, QEvent* event) {
    if (m_ativo) {
        if (event->type() == QEvent::Resize && watched == m_memo[Pt]) {
            marcaVisiveis();
        } else if (event->type() == QEvent::Paint) {
            // Cheap when nothing changed: two document pointers and two line counts.
            if (atualiza()) {
                marcaVisiveis();
                emit contagemMudou();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- on demand -------------------------------------------------------------------------------

int primeiraDiferencaVazia(const std::array<Memo*, 3>& memos) {
    std::vector<Linhas> linhas;
    std::vector<int> restam;
    for (const Memo* m : memos) {
        if (!m || m->count() == 0)
            continue;
        const long tam = m->SendScintilla(Sci::SCI_GETLENGTH);
        linhas.emplace_back(bytesEm(m, 0, tam), tam, true);
        restam.push_back(m->count());
    }
    if (linhas.size() < 2)
        return -1;
    const int total = *std::max_element(restam.begin(), restam.end());
    for (int i = 0; i < total; ++i) {
        bool algumaVazia = false, algumaCheia = false;
        for (Linhas& l : linhas)
            (traducao::vazia(l.proxima()) ? algumaVazia : algumaCheia) = true;
        if (algumaVazia && algumaCheia)
            return i;
    }
    return -1;
}

} // namespace vr
