// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ConfDataClear.h"

#include "ui/MainForm.h"

namespace viscofit::ui {

using namespace viscofit::base;
using namespace viscofit::engine;

// Asks for confirmation in a small modal dialog and leaves the answer as a flag in the shared
// FitState. The constructor hands the control table to ModalForm and ties each button to its
// handler by the name in that table, so the names must match. The handlers only record the answer;
// they neither clear data nor close the dialog.
TForm2* Form2 = nullptr;

namespace {

const DialogFrame Dialog = {"Clear Input Data?", 298, 147, 2};

// clang-format off
const ControlEntry Controls[] = {
    {.kind = ControlKind::Panel, .name = "Panel1", .left = 32, .top = 24, .width = 233, .height = 41,
     .tabOrder = 2, .tabStop = false, .bevel = Bevel::Raised},
    {.kind = ControlKind::Label, .name = "Label1", .parent = "Panel1", .left = 24, .top = 8,
     .text = "Are you sure to clear data?", .font = {16, false, Colour::Blue}},
    {.kind = ControlKind::Button, .name = "BitBtn1", .left = 48, .top = 96, .width = 80, .height = 25,
     .text = "OK", .font = {15, false, Colour::Black}, .tabOrder = 1, .button = ButtonKind::Ok},
    {.kind = ControlKind::Button, .name = "BitBtn2", .left = 152, .top = 96, .width = 80, .height = 25,
     .text = "Cancel", .font = {15, false, Colour::Black}, .tabOrder = 0, .button = ButtonKind::Cancel},
};
// clang-format on

} // namespace

TForm2::TForm2() : ModalForm(Dialog, Controls) {
    setObjectName(QStringLiteral("Form2"));
    OnClick("BitBtn1", [this] { BitBtn1Click(this); });
    OnClick("BitBtn2", [this] { BitBtn2Click(this); });
}

void TForm2::BitBtn1Click(QObject* /*Sender*/) {
    FitState.ClearConfirmed = 1;
}

void TForm2::BitBtn2Click(QObject* /*Sender*/) {
    // Written out, so that a 1 from an earlier confirmation does not outlast a Cancel.
    FitState.ClearConfirmed = 0;
}

} // namespace viscofit::ui
