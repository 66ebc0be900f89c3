// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window does with a key press before the focused control sees it.

#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/FocusOperations.h"
#include "ui/MainForm.h"
#include "ui/MainFormLayout.h"

#include <QKeyEvent>

namespace viscofit::ui {

using namespace viscofit::engine;

namespace {

bool IsArrowKey(int key) {
    return key >= Qt::Key_Left && key <= Qt::Key_Down;
}

// Keeps the vertical scroll position across a change of focus: nothing scrolls while
// AutoScroll is off, and the position comes back, clamped, also when the change is refused,
// before the refusal is shown. The horizontal position is left at 0.
class VertScrollKeeper {
public:
    explicit VertScrollKeeper(TForm1& form) : form_(form), position_(form.VertScrollPosition()) {
        form_.SetAutoScroll(false);
    }
    ~VertScrollKeeper() {
        form_.SetAutoScroll(true);
        form_.SetVertScrollPosition(position_);
    }
    VertScrollKeeper(const VertScrollKeeper&) = delete;
    VertScrollKeeper& operator=(const VertScrollKeeper&) = delete;

private:
    TForm1& form_;
    int position_;
};

} // namespace

bool TForm1::FilterKeyPress(QObject* watched, const QKeyEvent* event) {
    // F2 is no key of the window's own: the controls do nothing with it.
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
        fitWindow_.Toggle();
        return true;
    }
    if (const int cell = CellNumber(watched); cell != 0) {
        if (event->matches(QKeySequence::Paste)) {
            PasteInCell(Edit(cell));
            return true;
        }
        if (event->matches(QKeySequence::Undo)) {
            UndoInCell(Edit(cell));
            return true;
        }
    }
    const bool onButton = qobject_cast<BitButton*>(watched) != nullptr;
    if (onButton && IsArrowKey(event->key())) {
        // As among a dialog's buttons.
        focusNextPrevChild(event->key() == Qt::Key_Right || event->key() == Qt::Key_Down);
        return true;
    }
    int key = event->key();
    // A refused move is shown from here: an error unwinding through Qt's filter code would skip its clean-up.
    RunEventHandler([&] { FormKeyDown(watched, key, event->modifiers()); });
    if (key == 0)
        return true;
    return HandleButtonKeys(onButton, key, event->modifiers());
}

// What a dialog window does with Enter, and with the underlined letter of a button's caption
// typed without Alt while a button has the focus (Alt and the letter is Qt's own shortcut).
bool TForm1::HandleButtonKeys(bool onButton, int key, Qt::KeyboardModifiers modifiers) {
    if (!onButton && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        BitBtn1->click();
        return true;
    }
    const bool plainLetter =
        (modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0 && key >= Qt::Key_A && key <= Qt::Key_Z;
    if (onButton && plainLetter) {
        for (BitButton* button : {BitBtn1, BitBtn2, BitBtn3}) {
            if (button->Mnemonic() == QChar(key) && button->isEnabled()) {
                button->click();
                return true;
            }
        }
    }
    return false;
}

void TForm1::FormKeyDown(QObject* /*Sender*/, int& Key, Qt::KeyboardModifiers /*Shift*/) {
    switch (Key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // A move that goes through lets the key go on to the control, which moves its caret
        // or selection; a refused one swallows it, so the cell keeps its selection and caret.
        const int pressed = Key;
        Key = 0;
        MoveAlongRow(pressed == Qt::Key_Right);
        Key = pressed;
        break;
    }
    case Qt::Key_Up:
        Key = 0;
        if (focusWidget() == Edit(1))
            SetFocusTo(Edit(CountEdit), Qt::BacktabFocusReason);
        else
            focusNextPrevChild(false);
        break;
    case Qt::Key_Down:
        Key = 0;
        if (focusWidget() == Edit(CountEdit))
            SetFocusTo(Edit(1), Qt::TabFocusReason);
        else
            focusNextPrevChild(true);
        break;
    default:
        break;
    }
}

void TForm1::MoveAlongRow(bool right) {
    const VertScrollKeeper keeper(*this);
    const int cell = FocusedCell();
    if (cell == 0)
        return;
    const GridCell at = CellOfEdit(cell);
    const auto column = static_cast<std::size_t>(at.column);
    const std::size_t target =
        right ? column % GridColumns + 1 : (column + GridColumns - 2) % GridColumns + 1;
    SetFocusTo(Edit(CellEdit(static_cast<GridColumn>(target), at.row)),
               right ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// The window's own focus, the control its keys go to: the application's idea of the active
// window can lag behind the window system's.
int TForm1::FocusedCell() const {
    return CellNumber(focusWidget());
}

int TForm1::CellNumber(const QObject* control) const {
    for (int number = 1; number <= LastCellEdit; ++number) {
        if (Edit(number) == control)
            return number;
    }
    return 0;
}

} // namespace viscofit::ui
