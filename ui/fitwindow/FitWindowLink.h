// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What ties the fit window to the main window: the fit of the last calculation that wrote a
// report, taken when that calculation ends, whether it is older than the grid, and the fit
// window itself, made when it is first shown. Nothing here reads or writes anything of the
// main window but the fit record after a calculation.

#include "engine/CalculationCommand.h"
#include "engine/FitState.h"

#include <QPointer>

#include <memory>

class QMenu;
class QWidget;

namespace viscofit::ui {

class FitWindow;
struct FitSnapshot;

class FitWindowLink {
public:
    explicit FitWindowLink(QWidget* mainWindow);
    ~FitWindowLink();
    FitWindowLink(const FitWindowLink&) = delete;
    FitWindowLink& operator=(const FitWindowLink&) = delete;

    // Shows the fit window, above the main window, or closes it when it is shown (F2).
    void Toggle();
    void Show();

    // After a calculation, with what it returned: a report written replaces the fit shown by
    // that of the record; any other end marks the fit shown older than the grid.
    void CalculationEnded(const engine::CalculationResult& result, const engine::FitStateRecord& state,
                          char decimalSeparator);
    // A calculation that stopped with an error, shown by the error display.
    void CalculationFailed();

    // Adds "Show Fit" to a context menu of the main window.
    void AddMenuEntry(QMenu& menu);

private:
    void Refresh();

    QWidget* mainWindow_;
    std::shared_ptr<const FitSnapshot> fit_;
    bool older_ = false;
    // A child of the main window, deleted with it.
    QPointer<FitWindow> window_;
};

} // namespace viscofit::ui
