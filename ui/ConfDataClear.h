// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/ModalForm.h"

namespace viscofit::ui {

// The confirmation dialog of the clear-data command; its buttons leave the answer in
// FitState.ClearConfirmed.
class TForm2 : public ModalForm {
    Q_OBJECT
public:
    TForm2();

    void BitBtn1Click(QObject* Sender); // OK: confirms the clear
    void BitBtn2Click(QObject* Sender); // Cancel
};

extern TForm2* Form2;

} // namespace viscofit::ui
