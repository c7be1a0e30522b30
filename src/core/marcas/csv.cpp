// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/marcas/csv.h"

namespace vr::csv {

// Turns a list of fields into one CSV record, deciding field by field whether quotes are needed.
QByteArray registro(const QStringList& campos) {
    QByteArray out;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        if (i > 0)
            out += ',';
        const QByteArray campo = campos[i].toUtf8();
        if (campo.contains(',') || campo.contains('"') || campo.contains('\r') ||
            campo.contains('\n')) {
            QByteArray dobrado = campo;
            // Inner quotes double before the outer pair is added, so a"b ends as "a""b".
            dobrado.replace('"', "\"\"");
            out += '"' + dobrado + '"';
        } else {
            out += campo;
        }
    }
    return out + "\r\n";
}

} // namespace vr::csv
