// SPDX-License-Identifier: GPL-3.0-or-later
// Tables pasted into the grid and taken back by one Undo.

#include "ui/Controls.h"
#include "ui/GridPaste.h"
#include "ui/MainForm.h"
#include "ui/MessageDialog.h"

#include <QClipboard>
#include <QGuiApplication>

namespace viscofit::ui {

using namespace viscofit::engine;

void TForm1::PasteInCell(EditBox* cell) {
    const QString clipboard = QGuiApplication::clipboard()->text();
    if (!PasteTable(cell, clipboard))
        cell->paste();
}

bool TForm1::PasteTable(EditBox* cell, const QString& clipboard) {
    const std::string text = clipboard.toStdString();
    if (!IsPastedTable(text))
        return false;
    const PastePlan plan = PlanPaste(
        TableLines(text), CellOfEdit(CellNumber(cell)),
        [this](int number) {
            return ShownCell{Edit(number)->text().toStdString(), !Edit(number)->isEnabled()};
        },
        DecimalSeparator);
    if (!plan.refusal.empty()) {
        ShowPlainMessage(plan.refusal);
        return true;
    }
    std::vector<PastedText> pasted;
    for (const CellChange& change : plan.changes) {
        EditBox* target = Edit(change.editNumber);
        const QString after = QString::fromStdString(change.text);
        pasted.push_back({change.editNumber, target->text(), after});
        target->setText(after);
    }
    lastTablePaste_ = std::move(pasted);
    return true;
}

// Only while every cell of the paste still shows what was pasted: an edit since, by hand or
// by Clear Data, is what Undo then takes back.
bool TForm1::TablePasteUndoable() const {
    if (lastTablePaste_.empty())
        return false;
    for (const PastedText& cell : lastTablePaste_) {
        if (Edit(cell.editNumber)->text() != cell.after)
            return false;
    }
    return true;
}

void TForm1::UndoInCell(EditBox* cell) {
    if (!TablePasteUndoable()) {
        cell->undo();
        return;
    }
    for (const PastedText& pasted : lastTablePaste_)
        Edit(pasted.editNumber)->setText(pasted.before);
    lastTablePaste_.clear();
}

} // namespace viscofit::ui
