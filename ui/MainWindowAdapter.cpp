// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindowAdapter.h"

#include "ui/CalcFinished.h"
#include "ui/Controls.h"
#include "ui/MainForm.h"
#include "ui/MessageDialog.h"
#include "ui/folders/FileListBox.h"

std::string MainWindowAdapter::EditText(int editNumber) const {
    return form_.Edit(editNumber)->text().toStdString();
}

void MainWindowAdapter::ShowMessage(std::string_view text) {
    ShowPlainMessage(text);
}

void MainWindowAdapter::ShowFinishDialog() {
    Form3->ShowModal();
}

void MainWindowAdapter::RefreshFileList() {
    form_.FileListBox1->Update();
}
