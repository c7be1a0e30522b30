// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/traducaoeditor.h"

#include <QCoreApplication>
#include <QTranslator>

#include <utility>

namespace vr {

namespace {

// QScintilla's Brazilian Portuguese file translates its commands and lexers but not the
// editor's context menu, which every pane shows; these few entries are translated here.
class TradutorMenuEditor : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* texto, const char* desambiguacao,
                      int n) const override {
        Q_UNUSED(desambiguacao);
        Q_UNUSED(n);
        if (qstrcmp(contexto, "QsciScintilla") != 0)
            return {};
        static const std::pair<const char*, const char*> entradas[] = {
            {"&Undo", "&Desfazer"},  {"&Redo", "&Refazer"}, {"Cu&t", "Recor&tar"},
            {"&Copy", "&Copiar"},    {"&Paste", "Co&lar"},  {"Delete", "Excluir"},
            {"Select All", "Selecionar tudo"},
        };
        for (const auto& [ingles, portugues] : entradas) {
            if (qstrcmp(texto, ingles) == 0)
                return QString::fromUtf8(portugues);
        }
        return {};
    }
};

} // namespace

void instalaTraducaoMenuEditor(QObject* dono) {
    QCoreApplication::installTranslator(new TradutorMenuEditor(dono));
}

} // namespace vr
