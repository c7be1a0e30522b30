// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

#include <functional>

class QLineEdit;

namespace vr {

// Keeps a one-line edit box within Windows-1252, as the editors keep themselves: whatever
// comes in (typing, paste, drop, input method) keeps the characters the code page holds and
// gets the '?' a save would write for the rest. Nothing is ever refused, so the box behaves
// as before for all text the files can hold.
// `ativo`, when given, says whether the code page applies now (the box feeds a pane whose file
// may be UTF-8, which holds any text); while it answers false the text is taken as it is.
class Cp1252Validator : public QValidator {
    Q_OBJECT
public:
    explicit Cp1252Validator(QObject* parent = nullptr, std::function<bool()> ativo = {})
        : QValidator(parent), m_ativo(std::move(ativo)) {}
    State validate(QString& input, int& pos) const override;

private:
    std::function<bool()> m_ativo;
};

// Attaches a Cp1252Validator owned by the edit box. Text set by the program (setText) is not
// validated by QLineEdit; it is kept as given.
void keepWithinCp1252(QLineEdit* edit, std::function<bool()> ativo = {});

} // namespace vr
