// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Controls.h"

#include <QFocusEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <qdrawutil.h>

#include <limits>

namespace viscofit::ui {

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {
    // What is typed is taken whole; the reader of the text decides what it keeps.
    setMaxLength(std::numeric_limits<int>::max());
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void EditBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    const bool windowReturn =
        (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) && leftWithWindow_;
    if (reason != Qt::MouseFocusReason && !windowReturn)
        selectAll();
    leftWithWindow_ = false;
}

void EditBox::focusOutEvent(QFocusEvent* event) {
    leftWithWindow_ =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    QLineEdit::focusOutEvent(event);
}

namespace {

QStyle::StandardPixmap KindPixmap(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::Ok:
        return QStyle::SP_DialogOkButton;
    case ButtonKind::Cancel:
        return QStyle::SP_DialogCancelButton;
    case ButtonKind::Close:
        return QStyle::SP_DialogCloseButton;
    case ButtonKind::Retry:
        return QStyle::SP_DialogRetryButton;
    }
    return QStyle::SP_CustomBase;
}

} // namespace

BitButton::BitButton(ButtonKind kind, QWidget* parent) : QPushButton(parent), kind_(kind) {
    QIcon icon = style()->standardIcon(KindPixmap(kind), nullptr, this);
    // Styles without a picture of their own for Retry have the reload arrow.
    if (icon.isNull() && kind == ButtonKind::Retry)
        icon = style()->standardIcon(QStyle::SP_BrowserReload, nullptr, this);
    setIcon(icon);
    // Enter clicks a focused button in every window, not only in dialogs.
    setAutoDefault(true);
    setDefault(kind == ButtonKind::Ok);
}

int BitButton::ModalResult() const {
    switch (kind_) {
    case ButtonKind::Ok:
        return 1;
    case ButtonKind::Cancel:
        return 2;
    case ButtonKind::Close:
    case ButtonKind::Retry:
        return 0;
    }
    return 0;
}

QChar BitButton::Mnemonic() const {
    const QString caption = text();
    const qsizetype ampersand = caption.indexOf(QLatin1Char('&'));
    if (ampersand < 0 || ampersand + 1 >= caption.size())
        return {};
    return caption.at(ampersand + 1).toUpper();
}

bool BitButton::PressedByEnter() const {
    const QWidget* focused = window()->focusWidget();
    if (qobject_cast<const BitButton*>(focused) != nullptr)
        return focused == this;
    return kind_ == ButtonKind::Ok;
}

namespace {
// How far inside the button's edge the focus rectangle runs, clear of the style's bevel.
constexpr int FocusInset = 4;
} // namespace

void BitButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.features.setFlag(QStyleOptionButton::DefaultButton, PressedByEnter());
    // Some styles frame the focused button as they frame the default one.
    option.state.setFlag(QStyle::State_HasFocus, false);
    painter.drawControl(QStyle::CE_PushButton, option);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(FocusInset, FocusInset, -FocusInset - 1, -FocusInset - 1));
    }
}

void BitButton::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    UpdateWindowButtons();
}

void BitButton::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    UpdateWindowButtons();
}

void BitButton::UpdateWindowButtons() {
    for (BitButton* button : window()->findChildren<BitButton*>())
        button->update();
}

namespace {
// Where the caption starts, from the frame's left edge, and the space kept clear around it.
constexpr int CaptionIndent = 8;
constexpr int CaptionPadding = 2;
} // namespace

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

QRect GroupBox::FrameRect() const {
    const int lineTop = fontMetrics().height() / 2;
    return {0, lineTop, width(), height() - lineTop};
}

void GroupBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    qDrawShadeRect(&painter, FrameRect(), palette(), true, 1, 0);
    const QFontMetrics metrics = fontMetrics();
    const QRect caption(CaptionIndent, 0, metrics.horizontalAdvance(title()) + 2 * CaptionPadding,
                        metrics.height());
    painter.fillRect(caption, palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}

} // namespace viscofit::ui
