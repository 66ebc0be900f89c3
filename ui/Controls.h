// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of control the windows are laid out from, where Qt's own differ in behaviour.

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace viscofit::ui {

// An edit box selects its whole text when it receives the focus from the keyboard or from a
// command, so typing replaces the value; a mouse click places the caret instead. Its text
// sits at the top, where the rows of the grid, 16 pixels apart, leave a 20-pixel cell
// uncovered; it takes texts of any length.
class EditBox : public QLineEdit {
    Q_OBJECT
public:
    explicit EditBox(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The focus went to another window; coming back keeps the selection as it was.
    bool leftWithWindow_ = false;
};

enum class ButtonKind { Ok, Cancel, Close, Retry };

// A push button showing the standard small picture of its kind. An OK button is its window's
// default button, a Cancel button its cancel button. The button that Enter presses wears the
// default frame: the focused button while a button has the focus, else the OK button. The
// keyboard focus is a dotted rectangle inside the button, never a frame like the default one.
class BitButton : public QPushButton {
    Q_OBJECT
public:
    BitButton(ButtonKind kind, QWidget* parent = nullptr);
    ButtonKind Kind() const { return kind_; }
    // The modal result the button gives a dialog shown modally: 1 OK, 2 Cancel, 0 none.
    int ModalResult() const;
    // The letter after '&' in the caption, in upper case; null when there is none.
    QChar Mnemonic() const;
    bool PressedByEnter() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The default frame moves with the focus among the window's buttons.
    void UpdateWindowButtons();

    ButtonKind kind_;
};

// A group box as an etched frame whose top line runs through the middle of the caption.
class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    GroupBox(const QString& caption, QWidget* parent = nullptr);
    QRect FrameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace viscofit::ui
