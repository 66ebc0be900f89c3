// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainForm.h"

#include "engine/CalculationCommand.h"
#include "ui/Application.h"
#include "ui/ConfDataClear.h"
#include "ui/Controls.h"
#include "ui/DesignPalette.h"
#include "ui/MainFormLayout.h"
#include "ui/MainWindowAdapter.h"
#include "ui/ScreenPlacement.h"
#include "ui/folders/DirectoryListBox.h"
#include "ui/folders/DriveComboBox.h"
#include "ui/folders/FileListBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

// The resource initialiser is declared at file scope: it must not land in a namespace.
static void LoadFormulaPicture() {
    Q_INIT_RESOURCE(formula);
}

namespace viscofit::ui {

using namespace viscofit::base;
using namespace viscofit::engine;

TForm1* Form1 = nullptr;
FitStateRecord FitState;
char DecimalSeparator = '.';

namespace {

// Leaves the scrolling on Tab to the window, which brings the whole control into view; Qt's
// own scroll area would only show an edit box's caret, with a margin around it.
class ClientScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// The smallest window whose client area, scrolled, shows the three buttons whole.
QSize ButtonsShownWhole(const QWidget* surface) {
    QRect buttons;
    for (const QWidget* button : surface->findChildren<BitButton*>())
        buttons |= button->geometry();
    const int scrollBar = surface->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int margins = 2 * MainFormWindow::BorderWidth;
    return buttons.size() + QSize(margins + scrollBar, margins + scrollBar);
}

} // namespace

TForm1::TForm1() {
    LoadFormulaPicture();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(MainFormWindow::Caption));
    setFont(DesignFont({}));
    setPalette(DesignPalette());

    auto* surface = new QWidget;
    surface->setObjectName(QStringLiteral("ClientArea"));
    BuildControls(surface, MainFormControls(DecimalSeparator));
    const QRect extent = surface->childrenRect();
    surface->resize(extent.x() + extent.width(), extent.y() + extent.height());

    scrollArea_ = new ClientScrollArea(this);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidget(surface);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(MainFormWindow::BorderWidth, MainFormWindow::BorderWidth,
                               MainFormWindow::BorderWidth, MainFormWindow::BorderWidth);
    layout->addWidget(scrollArea_);

    for (int number = 1; number <= FileNameEdit; ++number)
        edits_.at(static_cast<std::size_t>(number)) =
            surface->findChild<EditBox*>(QStringLiteral("Edit%1").arg(number));
    BitBtn1 = surface->findChild<BitButton*>(QStringLiteral("BitBtn1"));
    BitBtn2 = surface->findChild<BitButton*>(QStringLiteral("BitBtn2"));
    BitBtn3 = surface->findChild<BitButton*>(QStringLiteral("BitBtn3"));
    DriveComboBox1 = surface->findChild<DriveComboBox*>(QStringLiteral("DriveComboBox1"));
    DirectoryListBox1 = surface->findChild<DirectoryListBox*>(QStringLiteral("DirectoryListBox1"));
    FileListBox1 = surface->findChild<FileListBox*>(QStringLiteral("FileListBox1"));
    DriveComboBox1->SetDirList(DirectoryListBox1);
    DirectoryListBox1->SetFileList(FileListBox1);

    // Errors are shown inside the handlers, never unwound through the button's click code.
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { RunEventHandler([this] { BitBtn1Click(BitBtn1); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { RunEventHandler([this] { BitBtn3Click(BitBtn3); }); });

    for (int number = 1; number <= LastCellEdit; ++number) {
        EditBox* cell = Edit(number);
        cell->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(cell, &QWidget::customContextMenuRequested, this, [this, cell](const QPoint& position) {
            ShowCellContextMenu(cell, cell->mapToGlobal(position));
        });
    }
    for (EditBox* edit : surface->findChildren<EditBox*>())
        connect(edit, &QLineEdit::textEdited, this, [this] { lastTablePaste_.clear(); });

    for (QWidget* control : surface->findChildren<QWidget*>()) {
        if (control->focusPolicy() != Qt::NoFocus)
            control->installEventFilter(this);
    }

    resize(MainFormWindow::ClientWidth, MainFormWindow::ClientHeight);
    setMinimumSize(ButtonsShownWhole(surface));
    PlaceWithinScreen(this);
    Edit(1)->setFocus(Qt::OtherFocusReason);
}

int TForm1::VertScrollPosition() const {
    return scrollArea_->verticalScrollBar()->value();
}

void TForm1::SetVertScrollPosition(int position) {
    scrollArea_->verticalScrollBar()->setValue(position);
}

void TForm1::SetAutoScroll(bool on) {
    autoScroll_ = on;
    const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    scrollArea_->setVerticalScrollBarPolicy(policy);
    scrollArea_->setHorizontalScrollBarPolicy(policy);
    if (!on) {
        scrollArea_->verticalScrollBar()->setValue(0);
        scrollArea_->horizontalScrollBar()->setValue(0);
    }
}

namespace {

// Scrolls as little as brings [start, start + length) into the view, the start winning
// when both ends cannot be shown.
void ScrollRangeIntoView(QScrollBar* bar, int start, int length, int viewLength) {
    if (start + length > bar->value() + viewLength)
        bar->setValue(start + length - viewLength);
    if (start < bar->value())
        bar->setValue(start);
}

} // namespace

// The whole control comes into view; Qt's ensureWidgetVisible only shows an edit box's caret.
void TForm1::ScrollIntoView(QWidget* focused) {
    QWidget* surface = scrollArea_->widget();
    if (!autoScroll_ || focused == nullptr || !surface->isAncestorOf(focused))
        return;
    const QPoint origin = focused->mapTo(surface, QPoint(0, 0));
    const QSize view = scrollArea_->viewport()->size();
    ScrollRangeIntoView(scrollArea_->verticalScrollBar(), origin.y(), focused->height(), view.height());
    ScrollRangeIntoView(scrollArea_->horizontalScrollBar(), origin.x(), focused->width(), view.width());
}

void TForm1::BitBtn1Click(QObject* /*Sender*/) {
    MainWindowAdapter window(*this);
    const CalculationResult result = [&] {
        try {
            return RunCalculation(FitState, window, {.decimalSeparator = DecimalSeparator});
        } catch (...) {
            fitWindow_.CalculationFailed();
            throw;
        }
    }();
    fitWindow_.CalculationEnded(result, FitState, DecimalSeparator);
}

void TForm1::BitBtn3Click(QObject* /*Sender*/) {
    // A dialog closed by its close box leaves the flag of an earlier answer in place: only an
    // OK of this showing empties the grid.
    const int result = Form2->ShowModal();
    if (result != ModalResult::Ok || FitState.ClearConfirmed != 1)
        return;
    for (int number = 1; number <= CountEdit; ++number)
        Edit(number)->setText(QString());
}

void TForm1::FormClose(QObject* /*Sender*/, CloseAction& Action) {
    Action = CloseAction::Free;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        ScrollIntoView(static_cast<QWidget*>(watched));
    if (event->type() == QEvent::KeyPress)
        return FilterKeyPress(watched, static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    CloseAction action = CloseAction::Hide;
    FormClose(this, action);
    // Closing the main window ends the program, whichever way the window itself goes.
    event->accept();
    QCoreApplication::quit();
}

} // namespace viscofit::ui
