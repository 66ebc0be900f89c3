// SPDX-License-Identifier: GPL-3.0-or-later
// The context menu of the grid's cells: the usual editing entries, with Paste and Undo doing
// what their keys do in a cell. Every entry of the cells' menu is added here.

#include "ui/Controls.h"
#include "ui/MainForm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>

namespace viscofit::ui {

namespace {

void AddEntry(QMenu& menu, const QString& caption, QKeySequence::StandardKey key, bool enabled,
              const std::function<void()>& run) {
    QAction* action = menu.addAction(caption, run);
    action->setShortcut(key);
    action->setEnabled(enabled);
}

} // namespace

void TForm1::ShowCellContextMenu(EditBox* cell, const QPoint& globalPosition) {
    QMenu menu(cell);
    menu.setObjectName(QStringLiteral("CellMenu"));
    const bool selection = cell->hasSelectedText();
    AddEntry(menu, QStringLiteral("&Undo"), QKeySequence::Undo,
             TablePasteUndoable() || cell->isUndoAvailable(), [this, cell] { UndoInCell(cell); });
    AddEntry(menu, QStringLiteral("&Redo"), QKeySequence::Redo, cell->isRedoAvailable(),
             [cell] { cell->redo(); });
    menu.addSeparator();
    AddEntry(menu, QStringLiteral("Cu&t"), QKeySequence::Cut, selection, [cell] { cell->cut(); });
    AddEntry(menu, QStringLiteral("&Copy"), QKeySequence::Copy, selection, [cell] { cell->copy(); });
    AddEntry(menu, QStringLiteral("&Paste"), QKeySequence::Paste,
             !QGuiApplication::clipboard()->text().isEmpty(), [this, cell] { PasteInCell(cell); });
    AddEntry(menu, QStringLiteral("Delete"), QKeySequence::Delete, selection, [cell] { cell->del(); });
    menu.addSeparator();
    AddEntry(menu, QStringLiteral("Select All"), QKeySequence::SelectAll,
             !cell->text().isEmpty() && cell->selectedText() != cell->text(), [cell] { cell->selectAll(); });
    menu.addSeparator();
    fitWindow_.AddMenuEntry(menu);
    menu.exec(globalPosition);
}

} // namespace viscofit::ui
