// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the data grid with the count field, the formula, the three command
// buttons and the folder and file-name controls. It sees every key press before the focused
// control does (FormKeyDown), turns Enter on anything but a button into a click of OK, and
// its whole client area scrolls, following the focus.

#include "engine/FitState.h"
#include "engine/WindowContract.h"
#include "ui/fitwindow/FitWindowLink.h"

#include <QWidget>

#include <QString>

#include <array>
#include <vector>

class QKeyEvent;
class QScrollArea;

namespace viscofit::ui {

class BitButton;
class DirectoryListBox;
class DriveComboBox;
class EditBox;
class FileListBox;

// What closing a window does with it: the window proposes Hide, and FormClose chooses.
enum class CloseAction { Hide, Free };

class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1();

    // The cells, the count field and the save-file-name field, numbered as in WindowContract.h.
    EditBox* Edit(int number) const { return edits_.at(static_cast<std::size_t>(number)); }

    BitButton* BitBtn1 = nullptr; // OK: runs the calculation
    BitButton* BitBtn2 = nullptr; // Close: ends the program
    BitButton* BitBtn3 = nullptr; // Clear Data: empties the grid after a confirmation
    DriveComboBox* DriveComboBox1 = nullptr;
    DirectoryListBox* DirectoryListBox1 = nullptr;
    FileListBox* FileListBox1 = nullptr;

    // The vertical scroll position of the client area, in pixels from the top.
    int VertScrollPosition() const;
    // Clamped to the current range.
    void SetVertScrollPosition(int position);
    // Off: no scroll bars, the client area back at its unscrolled position, and no change of
    // focus scrolls it. On: the scroll bars follow the extent of the controls again.
    void SetAutoScroll(bool on);
    bool AutoScroll() const { return autoScroll_; }

    void BitBtn1Click(QObject* Sender);
    void BitBtn3Click(QObject* Sender);
    // Sees every key press of the window's controls first, but the arrow keys of a button;
    // setting Key to 0 swallows it. The arrow keys move the focus: Left and Right along the
    // row, cycling through the three columns without scrolling; Up and Down through the tab
    // order. A move to a control that cannot take the focus throws FocusRefusedError.
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void FormClose(QObject* Sender, CloseAction& Action);

    // Paste and Undo in a cell of the grid, by key or from its context menu. A table on the
    // clipboard fills a block of cells from this one, all or nothing, and one Undo takes the
    // whole block back; any other text is pasted into the cell alone.
    void PasteInCell(EditBox* cell);
    void UndoInCell(EditBox* cell);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool FilterKeyPress(QObject* watched, const QKeyEvent* event);
    bool HandleButtonKeys(bool onButton, int key, Qt::KeyboardModifiers modifiers);
    void MoveAlongRow(bool right);
    // Edit1..Edit120, or 0 when no cell has the focus.
    int FocusedCell() const;
    void ScrollIntoView(QWidget* focused);
    void ShowCellContextMenu(EditBox* cell, const QPoint& globalPosition);
    // The cell's edit number, or 0 for an edit box outside the grid.
    int CellNumber(const QObject* control) const;
    bool PasteTable(EditBox* cell, const QString& clipboard);
    bool TablePasteUndoable() const;

    QScrollArea* scrollArea_ = nullptr;
    // By edit number; 0 stands for none.
    std::array<EditBox*, engine::EditCount + 1> edits_{};
    bool autoScroll_ = true;

    struct PastedText {
        int editNumber;
        QString before;
        QString after;
    };
    // The last table pasted, until a cell is edited otherwise.
    std::vector<PastedText> lastTablePaste_;

    // The fit window beside this one: F2 shows and closes it, and every calculation tells it
    // how it ended.
    FitWindowLink fitWindow_{this};
};

extern TForm1* Form1;

// The record of every calculation of this run: zero at start, never reset.
extern engine::FitStateRecord FitState;
// The separator of every number read from a cell and written into the report; main takes it
// from the locale.
extern char DecimalSeparator;

} // namespace viscofit::ui
