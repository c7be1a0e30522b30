#include "core/services/textosobre.h"

#include <QStringList>

// A build that does not go through cmake/version.cmake still shows placeholders there.
#ifndef VELARUNE_DESENVOLVEDOR
#define VELARUNE_DESENVOLVEDOR "Desenvolvedor do Velarune"
#endif
#ifndef VELARUNE_EMAIL
#define VELARUNE_EMAIL "contato@example.org"
#endif
#ifndef VELARUNE_PAGINA
#define VELARUNE_PAGINA "https://example.org/velarune/"
#endif

namespace vr {

Creditos creditosDaCompilacao() {
    return {QStringLiteral(VELARUNE_DESENVOLVEDOR), QStringLiteral(VELARUNE_EMAIL),
            QStringLiteral(VELARUNE_PAGINA)};
}

QString TextoSobre(const QString& versao, const Creditos& creditos) {
    return QStringList{
        QStringLiteral("Velarune"),
        QStringLiteral("Versão ") + versao,
        QString(),
        QStringLiteral("Desenvolvido por %1 <%2>").arg(creditos.desenvolvedor, creditos.email),
        QString(),
        QStringLiteral("Mais informações em: ") + creditos.pagina,
    }
        .join(QStringLiteral("\r\n"));
}

} // namespace vr
