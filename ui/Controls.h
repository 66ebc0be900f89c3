// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of control the windows are laid out from, where Qt's own differ in behaviour.

#include <QLineEdit>
#include <QPushButton>

// An edit box selects its whole text when it receives the focus from the keyboard or from a
// command, so typing replaces the value; a mouse click places the caret instead.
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
// default button, a Cancel button its cancel button.
class BitButton : public QPushButton {
    Q_OBJECT
public:
    BitButton(ButtonKind kind, QWidget* parent = nullptr);
    ButtonKind Kind() const { return kind_; }
    // The modal result the button gives a dialog shown modally: 1 OK, 2 Cancel, 0 none.
    int ModalResult() const;
    // The letter after '&' in the caption, in upper case; null when there is none.
    QChar Mnemonic() const;

private:
    ButtonKind kind_;
};
