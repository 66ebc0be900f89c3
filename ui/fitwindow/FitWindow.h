// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fit window: the plot of the last calculation that wrote a report, the differences under
// it and the figures beside them, with commands to save the plot and to copy the coefficients
// (Ctrl+C) and the figures. A top-level window of its own that stays above the main window,
// takes the main window's palette and font, and leaves everything of the main window as it
// is. F2 and Escape close it.

#include "ui/fitwindow/FitSnapshot.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace viscofit::ui {

class PlotView;

class FitWindow : public QWidget {
    Q_OBJECT
public:
    explicit FitWindow(QWidget* mainWindow);

    // The fit to show, none before the first calculation; older when a calculation has
    // stopped with a message since it was made.
    void Display(std::shared_ptr<const FitSnapshot> fit, bool older);
    const FitSnapshot* Shown() const { return fit_.get(); }

    // A file dialog in the current folder, the report's folder, then the plots as SVG or PNG,
    // with the figures beside them where the dialog's box is ticked.
    void SavePlot();
    void CopyCoefficients();
    void CopyFigures();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowFigures(const FitFigures& figures);
    void Note(const QString& text);

    std::shared_ptr<const FitSnapshot> fit_;
    QLabel* stateLabel_ = nullptr;
    QSplitter* content_ = nullptr;
    PlotView* plots_ = nullptr;
    QTableWidget* summary_ = nullptr;
    QTableWidget* coefficients_ = nullptr;
    QPushButton* savePlot_ = nullptr;
    QPushButton* copyCoefficients_ = nullptr;
    QPushButton* copyFigures_ = nullptr;
    QLabel* noteLabel_ = nullptr;
};

} // namespace viscofit::ui
