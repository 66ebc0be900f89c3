// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainWindowAdapter.h"

#include "ui/CalcFinished.h"
#include "ui/Controls.h"
#include "ui/MainForm.h"
#include "ui/MessageDialog.h"
#include "ui/SaveFileName.h"
#include "ui/folders/FileListBox.h"

namespace viscofit::ui {

using namespace viscofit::base;
using namespace viscofit::engine;

// Every character typed reaches the command as its UTF-8 bytes, uncut: the command does the
// cutting. A window's text is always well-formed UTF-8 (an unpaired surrogate pasted in comes
// out as '?'); bytes that are not UTF-8 reach the command only from callers with texts of
// their own, such as a data file.
std::string MainWindowAdapter::EditText(int editNumber) const {
    return form_.Edit(editNumber)->text().toStdString();
}

bool MainWindowAdapter::RefusesFileName(std::string_view name) const {
    return IsMalformedSaveFileName(name);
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

} // namespace viscofit::ui
