// The recent-files list and its submenu.
#include <QAction>
#include <QMenu>

#include "core/panes/companion.h"
#include "core/panes/recentlist.h"
#include "ui/app/frmprincipal.h"
#include "ui/platform/errorbox.h"

namespace vr {

namespace {
const QString Recentes = QStringLiteral("Recentes");
const QString NumRecentes = QStringLiteral("NumRecentes");
} // namespace

void TfrmPrincipal::AdicionaRecente(const QString& fileName) {
    if (fileName.isEmpty())
        return;
    IniFile& ini = ArquivoConfig();
    recent::Slots lista;
    for (int k = 0; k < recent::SlotCount; ++k)
        lista[k] = ini.ReadString(Recentes, QString::number(k + 1), QString());
    lista = recent::record(lista, fileName);
    int contagem = 0;
    for (int k = 0; k < recent::SlotCount; ++k) {
        if (lista[k].isEmpty())
            continue;
        ini.WriteString(Recentes, QString::number(k + 1), lista[k]);
        ++contagem;
    }
    ini.WriteInteger(Recentes, NumRecentes, contagem);
    MontaMenuRecentes();
}

void TfrmPrincipal::MontaMenuRecentes() {
    IniFile& ini = ArquivoConfig();
    const int n = ini.ReadInteger(Recentes, NumRecentes, 1);
    recent::Slots valores;
    for (int k = 0; k < recent::SlotCount && k < n; ++k)
        valores[k] = ini.ReadString(Recentes, QString::number(k + 1), QString());

    // The submenu may be rebuilt from the click of one of its own entries: the old entries
    // leave the menu now and are destroyed once that click has been handled.
    const auto antigas = mnuRecentes->actions();
    for (QAction* a : antigas) {
        mnuRecentes->removeAction(a);
        a->deleteLater();
    }
    for (const QString& nome : recent::entriesToShow(n, valores)) {
        // The entry keeps the exact name; the caption only shows it ("&" doubled).
        QAction* entrada = mnuRecentes->addAction(recent::menuCaption(nome));
        entrada->setData(nome);
        connect(entrada, &QAction::triggered, this,
                [this, nome] { guarded([&] { RecenteClick(nome); }); });
    }
}

void TfrmPrincipal::RecenteClick(const QString& nome) {
    actFecharTodosExecute();
    if (const std::optional<int> idioma = companion::languageOfRecent(nome))
        btnCarregaArqClick(static_cast<Idioma>(*idioma), nome);
    AdicionaRecente(nome);
}

} // namespace vr
