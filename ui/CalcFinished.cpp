// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CalcFinished.h"

namespace viscofit::ui {

TForm3* Form3 = nullptr;

namespace {

const DialogFrame Dialog = {"Finish", 296, 179, 0};

// clang-format off
const ControlEntry Controls[] = {
    {.kind = ControlKind::Panel, .name = "Panel1", .left = 16, .top = 12, .width = 265, .height = 49,
     .tabOrder = 0, .tabStop = false, .bevel = Bevel::Raised},
    {.kind = ControlKind::Label, .name = "Label1", .parent = "Panel1", .left = 18, .top = 16,
     .text = "Calculation is successfully finished !", .font = {16, false, Colour::Blue}},
    {.kind = ControlKind::Button, .name = "BitBtn1", .left = 120, .top = 136, .width = 77, .height = 25,
     .text = "OK", .tabOrder = 1, .button = ButtonKind::Ok},
};
// clang-format on

} // namespace

TForm3::TForm3() : ModalForm(Dialog, Controls) {
    setObjectName(QStringLiteral("Form3"));
    OnClick("BitBtn1", [this] { BitBtn1Click(this); });
}

// The button has set the modal result 1 already; closing a modal dialog replaces it by 2.
void TForm3::BitBtn1Click(QObject* /*Sender*/) {
    Close();
}

} // namespace viscofit::ui
