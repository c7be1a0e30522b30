// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/cp1252edit.h"

#include <QLineEdit>

#include "core/text/codec.h"

namespace vr {

QValidator::State Cp1252Validator::validate(QString& input, int& pos) const {
    if ((m_ativo && !m_ativo()) || cp1252::isRepresentable(input))
        return Acceptable;
    // A surrogate pair becomes one '?', so the cursor moves with the characters before it.
    const int before = int(cp1252::representable(input.left(pos)).size());
    input = cp1252::representable(input);
    pos = before;
    return Acceptable;
}

void keepWithinCp1252(QLineEdit* edit, std::function<bool()> ativo) {
    edit->setValidator(new Cp1252Validator(edit, std::move(ativo)));
}

} // namespace vr
