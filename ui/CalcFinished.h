// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/ModalForm.h"

namespace viscofit::ui {

// The finish dialog the calculation command shows once the report is written.
class TForm3 : public ModalForm {
    Q_OBJECT
public:
    TForm3();

    void BitBtn1Click(QObject* Sender); // OK: closes the dialog
};

extern TForm3* Form3;

} // namespace viscofit::ui
