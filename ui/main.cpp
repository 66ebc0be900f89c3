// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/DecimalSeparator.h"
#include "ui/Application.h"
#include "ui/CalcFinished.h"
#include "ui/ConfDataClear.h"
#include "ui/MainForm.h"

int main(int argc, char** argv) {
    ViscofitApplication application(argc, argv);
    LoadDecimalSeparatorFromLocale();
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    return application.Run();
}
