// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QValidator>

class QLineEdit;

namespace vr {

// Keeps a one-line edit box within Windows-1252, as the editors keep themselves: whatever
// comes in (typing, paste, drop, input method) keeps the characters the code page holds and
// gets the '?' a save would write for the rest. Nothing is ever refused, so the box behaves
// as before for all text the files can hold.
class Cp1252Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// Attaches a Cp1252Validator owned by the edit box. Text set by the program (setText) is not
// validated by QLineEdit; it is kept as given.
void keepWithinCp1252(QLineEdit* edit);

} // namespace vr
