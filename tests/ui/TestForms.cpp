// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/TestForms.h"

#include "ui/CalcFinished.h"
#include "ui/ConfDataClear.h"
#include "ui/MainForm.h"

using namespace viscofit::ui;

// Creates the windows behind the global Form1, Form2 and Form3; deletes them in reverse order and
// resets the pointers.
void CreateForms() {
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
}

void DeleteForms() {
    delete Form3;
    delete Form2;
    delete Form1;
    Form3 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
}
