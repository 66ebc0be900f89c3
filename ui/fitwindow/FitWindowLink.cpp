// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitwindow/FitWindowLink.h"

#include "ui/fitwindow/FitSnapshot.h"
#include "ui/fitwindow/FitWindow.h"

#include <QMenu>

namespace viscofit::ui {

using namespace viscofit::engine;

// Keeps the last fit snapshot and its older mark apart from the window that draws them, so a
// calculation may end before the window exists or while it is hidden, and hands both over through
// Refresh after each change.
FitWindowLink::FitWindowLink(QWidget* mainWindow) : mainWindow_(mainWindow) {}

FitWindowLink::~FitWindowLink() = default;

void FitWindowLink::Toggle() {
    if (window_ && window_->isVisible())
        window_->close();
    else
        Show();
}

void FitWindowLink::Show() {
    if (!window_) {
        window_ = new FitWindow(mainWindow_);
        // A new window has missed the calculations that ended before it, so it gets the stored fit
        // here; an existing one is refreshed as they end, even while hidden.
        Refresh();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void FitWindowLink::CalculationEnded(const CalculationResult& result, const FitStateRecord& state,
                                     char decimalSeparator) {
    if (result.outcome != CalculationOutcome::ReportWritten) {
        CalculationFailed();
        return;
    }
    fit_ = std::make_shared<const FitSnapshot>(TakeFitSnapshot(state, decimalSeparator));
    older_ = false;
    Refresh();
}

void FitWindowLink::CalculationFailed() {
    // With no fit stored there is nothing to mark, so a failed first calculation leaves this
    // false.
    older_ = fit_ != nullptr;
    Refresh();
}

void FitWindowLink::AddMenuEntry(QMenu& menu) {
    QAction* entry = menu.addAction(QStringLiteral("Show Fit"), [this] { Show(); });
    entry->setObjectName(QStringLiteral("ShowFit"));
    entry->setShortcut(Qt::Key_F2);
}

void FitWindowLink::Refresh() {
    if (window_)
        window_->Display(fit_, older_);
}

} // namespace viscofit::ui
