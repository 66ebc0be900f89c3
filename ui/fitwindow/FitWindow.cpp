// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/fitwindow/FitWindow.h"

#include "plot/FitSheet.h"
#include "ui/FormLayout.h"
#include "ui/MessageDialog.h"
#include "ui/fitwindow/PlotFile.h"
#include "ui/plotview/PlotView.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace viscofit::ui {

using namespace viscofit::plot;

namespace {

// Shows one fit as plots and tables, saves the plots to a file and copies the figures. The
// constructor builds the widgets once and ends in the empty state; each Display then replaces the
// shared snapshot fit_ and brings the title, plots, tables and state label in line with it. Saving
// and copying read fit_ rather than the widgets. SheetOf lays out the plots for both the screen
// and the file, where FiguresTable can add the figures beside them.
constexpr QSize PreferredSize(1240, 820);
// Room for the plot to stay readable and for the buttons.
constexpr QSize MinimumSize(560, 420);

// Both filters are offered and later compared as whole strings, so the choice of PNG is recognised
// only through these constants.
const char* const SvgFilter = "SVG picture (*.svg)";
const char* const PngFilter = "PNG picture (*.png)";

// The older mark's own colours: dark text on pale amber, readable on any desktop.
const char* const OlderStyle =
    "QLabel { background: #FFF1C2; color: #000000; border: 1px solid #B38600; padding: 4px; }";

QString Text(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The table starts without rows and without a parent: the caller fills it with FillRow, then calls
// FitRows, and puts it into a layout that takes it over.
QTableWidget* MakeTable(const char* name, int columns) {
    auto* table = new QTableWidget(0, columns);
    table->setObjectName(QString::fromLatin1(name));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table for the next control; the arrow keys move inside it.
    table->setTabKeyNavigation(false);
    table->verticalHeader()->hide();
    table->setWordWrap(false);
    // The table asks for the size of its whole contents and is held to it, which leaves the
    // scrolling to the area around both tables.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return table;
}

// The row must exist already, so callers set the row count first. The table owns each new item and
// deletes the one it replaces.
void FillRow(QTableWidget* table, int row, const std::vector<std::string>& cells) {
    for (std::size_t column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(Text(cells[column]));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // Labels at the left, numbers at the right.
        item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                           : Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, static_cast<int>(column), item);
    }
}

// Call it after the cells are filled: columns and rows take the size of their texts, and only then
// is the layout told of the new size.
void FitRows(QTableWidget* table) {
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    table->updateGeometry();
}

// The plots as the window shows them, for a size and the options of the texts.
FigureSheet SheetOf(const FitSnapshot& fit, FigureSize size, const FigureOptions& options) {
    return StackedFitPlots(fit.plot, fit.residuals, size, options);
}

// The figures as the tables show them: the summary, then the coefficients under their headings.
TextTable FiguresTable(const FitFigures& figures, const FigureOptions& options) {
    TableBlock summary;
    for (const FigureRow& row : figures.summary)
        summary.rows.push_back({row.label, row.value});
    TableBlock coefficients{{CoefficientColumns.begin(), CoefficientColumns.end()}, {}};
    for (const auto& row : figures.coefficients)
        coefficients.rows.emplace_back(row.begin(), row.end());
    return LayOutTable({summary, coefficients}, options);
}

// Scrolls the figures where the window is too small for them, and otherwise asks for their
// whole width, which a scroll area would cap at a few dozen characters.
class FiguresArea : public QScrollArea {
public:
    // The frame counts on both sides: a frame width of 1 adds 2 to the width and to the height.
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget()->sizeHint() + QSize(frame, frame);
    }
};

} // namespace

// A dialog-kind window, as the window system marks only those transient for the window they
// belong to; maximizable, as the plot is worth a whole screen.
FitWindow::FitWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Dialog | Qt::WindowMaximizeButtonHint) {
    setObjectName(QStringLiteral("FitWindow"));
    // The main window's palette and font, which a window of its own would not inherit.
    setAttribute(Qt::WA_WindowPropagation);

    // The widgets are made without a parent; the layouts and the splitter below take them over.
    stateLabel_ = new QLabel;
    stateLabel_->setObjectName(QStringLiteral("FitState"));
    stateLabel_->setWordWrap(true);
    stateLabel_->setTextFormat(Qt::PlainText);

    // The differences under the plot, each row under its point.
    plots_ = new PlotView;
    plots_->setObjectName(QStringLiteral("FitPlots"));
    plots_->setAccessibleName(QStringLiteral("The measurements and the model's curves; under them, the "
                                             "difference in per cent of every row against its shear rate"));

    summary_ = MakeTable("FitSummary", 2);
    summary_->horizontalHeader()->hide();
    coefficients_ = MakeTable("FitCoefficients", static_cast<int>(CoefficientColumnCount));
    QStringList headings;
    for (const char* heading : CoefficientColumns)
        headings << QString::fromUtf8(heading);
    coefficients_->setHorizontalHeaderLabels(headings);
    auto* tables = new QWidget;
    auto* tableLayout = new QVBoxLayout(tables);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(summary_);
    tableLayout->addWidget(coefficients_);
    // Takes the height left over, so the tables stay together at the top.
    tableLayout->addStretch();

    content_ = new QSplitter(Qt::Horizontal);
    content_->setObjectName(QStringLiteral("FitContent"));
    content_->setChildrenCollapsible(false);
    content_->addWidget(plots_);
    auto* tableArea = new FiguresArea;
    tableArea->setObjectName(QStringLiteral("FitFigures"));
    tableArea->setWidget(tables);
    // The inner widget grows with the area, but not below its minimum size; from there on the area
    // scrolls.
    tableArea->setWidgetResizable(true);
    tableArea->setFrameShape(QFrame::NoFrame);
    // The area itself is no Tab stop; the tables inside it are.
    tableArea->setFocusPolicy(Qt::NoFocus);
    content_->addWidget(tableArea);
    // Width gained by enlarging the window goes to the plots, while the tables keep theirs.
    content_->setStretchFactor(0, 1);
    content_->setStretchFactor(1, 0);

    savePlot_ = new QPushButton(QStringLiteral("&Save Plot…"));
    savePlot_->setObjectName(QStringLiteral("SavePlot"));
    copyCoefficients_ = new QPushButton(QStringLiteral("C&opy Coefficients"));
    copyCoefficients_->setObjectName(QStringLiteral("CopyCoefficients"));
    copyCoefficients_->setToolTip(QStringLiteral("The six coefficients with the report's digits (Ctrl+C)"));
    copyFigures_ = new QPushButton(QStringLiteral("Copy &Figures"));
    copyFigures_->setObjectName(QStringLiteral("CopyFigures"));
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("CloseFit"));
    noteLabel_ = new QLabel;
    noteLabel_->setObjectName(QStringLiteral("FitNote"));
    noteLabel_->setTextFormat(Qt::PlainText);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {savePlot_, copyCoefficients_, copyFigures_}) {
        // Enter presses the focused button, as Space does.
        button->setAutoDefault(true);
        buttons->addWidget(button);
    }
    // The note takes all the width between the copy buttons and Close, which keeps Close at the
    // right edge.
    buttons->addWidget(noteLabel_, 1);
    close->setAutoDefault(true);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stateLabel_);
    layout->addWidget(content_, 1);
    layout->addLayout(buttons);

    connect(savePlot_, &QPushButton::clicked, this, &FitWindow::SavePlot);
    connect(copyCoefficients_, &QPushButton::clicked, this, &FitWindow::CopyCoefficients);
    connect(copyFigures_, &QPushButton::clicked, this, &FitWindow::CopyFigures);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget does not close on Esc as a QDialog does, so the key needs a shortcut.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::Key_F2)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, &QWidget::close);
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this,
            &FitWindow::CopyCoefficients);

    // Never larger than the screen leaves room for, whatever its size and scale.
    const QScreen* screen = mainWindow->screen();
    // Five per cent stay free: 1000 x 700 available gives room for 950 x 665, and the window opens
    // at that size instead of 1240 x 820.
    const QSize room = screen != nullptr ? screen->availableGeometry().size() * 0.95 : PreferredSize;
    // The minimum is bounded too, as it would otherwise override the smaller size asked for next.
    setMinimumSize(MinimumSize.boundedTo(room));
    resize(PreferredSize.boundedTo(room));
    CentreOnScreen(this);
    // Comes last because it uses the labels, buttons and plots made above.
    Display(nullptr, false);
}

// Shows the given fit, or the empty state for null, where older has no effect. The snapshot is
// shared and not copied, so it must not change after it is handed over.
void FitWindow::Display(std::shared_ptr<const FitSnapshot> fit, bool older) {
    fit_ = std::move(fit);
    noteLabel_->clear();
    const bool shown = fit_ != nullptr;
    // In the empty state the tables keep their former rows, out of sight until ShowFigures refills
    // them.
    content_->setVisible(shown);
    for (QPushButton* button : {savePlot_, copyCoefficients_, copyFigures_})
        button->setEnabled(shown);
    if (!shown) {
        plots_->Clear();
        setWindowTitle(QStringLiteral("Fit"));
        // The same label serves both states, so the colours of an older fit must be taken off
        // again.
        stateLabel_->setStyleSheet(QString());
        stateLabel_->setText(
            QStringLiteral("Nothing to show yet. Press OK in the main window: the fit appears "
                           "here as soon as a calculation has written its report."));
        // A fit that was not older has left the label hidden.
        stateLabel_->show();
        return;
    }
    setWindowTitle(QStringLiteral("Fit — ") + Text(fit_->reportName));
    // The function holds its own pointer to the snapshot, so it can be called for another size
    // later without depending on what fit_ holds by then.
    plots_->Show(
        [fit = fit_](FigureSize size, const FigureOptions& options) { return SheetOf(*fit, size, options); },
        StackedPlotsSize, fit_->decimalSeparator);
    ShowFigures(fit_->figures);
    // Style and text are set for each fit; whether they are seen depends on older alone.
    stateLabel_->setStyleSheet(QString::fromLatin1(OlderStyle));
    stateLabel_->setText(QStringLiteral("Older than the grid: the last calculation stopped with a message. "
                                        "This is the fit of the calculation before it."));
    stateLabel_->setVisible(older);
}

// The keyboard goes back to the main window, also where no window manager hands it on.
void FitWindow::closeEvent(QCloseEvent* event) {
    // Asked before the window closes, while it can still be the active one. If the user is working
    // in another window, the keyboard stays there.
    if (isActiveWindow())
        parentWidget()->activateWindow();
    QWidget::closeEvent(event);
}

// Setting the row count first drops surplus rows of the previous fit and makes room for new ones,
// as FillRow needs.
void FitWindow::ShowFigures(const FitFigures& figures) {
    summary_->setRowCount(static_cast<int>(figures.summary.size()));
    for (std::size_t row = 0; row < figures.summary.size(); ++row)
        FillRow(summary_, static_cast<int>(row), {figures.summary[row].label, figures.summary[row].value});
    FitRows(summary_);
    coefficients_->setRowCount(static_cast<int>(figures.coefficients.size()));
    for (std::size_t row = 0; row < figures.coefficients.size(); ++row)
        FillRow(coefficients_, static_cast<int>(row),
                std::vector<std::string>(figures.coefficients[row].begin(), figures.coefficients[row].end()));
    FitRows(coefficients_);
}

// Asks for a path, settles the format, lays the sheet out anew and writes it. Cancelling changes
// nothing; a failure opens a message box, and a success is noted beside the buttons.
void FitWindow::SavePlot() {
    if (!fit_)
        return;
    QFileDialog dialog(this, QStringLiteral("Save Plot"), QDir::currentPath());
    dialog.setObjectName(QStringLiteral("SavePlotDialog"));
    // The check box below goes into the dialog's own grid, which a native dialog does not offer.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QString::fromUtf8(SvgFilter), QString::fromUtf8(PngFilter)});
    dialog.setDefaultSuffix(QStringLiteral("svg"));
    // The suffix is added to a name typed without one, so it must follow the filter: with PNG
    // chosen, "fit" becomes "fit.png".
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter == QString::fromUtf8(PngFilter) ? QStringLiteral("png")
                                                                       : QStringLiteral("svg"));
    });
    // Only the last suffix is replaced: "run.2.txt" is suggested as "run.2.svg".
    dialog.selectFile(QFileInfo(Text(fit_->reportName)).completeBaseName() + QStringLiteral(".svg"));
    auto* withFigures = new QCheckBox(QStringLiteral("With the &figures beside the plots"), &dialog);
    withFigures->setObjectName(QStringLiteral("SaveFigures"));
    // The dialog of Qt's own lays its controls out in a grid; the box goes under them.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addWidget(withFigures, grid->rowCount(), 0, 1, grid->columnCount());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().front();
    // A format told by the path wins; the chosen filter counts only when the path tells none.
    const PlotFormat format = PlotFormatOf(path).value_or(
        dialog.selectedNameFilter() == QString::fromUtf8(PngFilter) ? PlotFormat::Png : PlotFormat::Svg);
    // The plots at their own size and font, in the window's texts.
    const FigureOptions options{.decimalSeparator = fit_->decimalSeparator,
                                .logLabels = LogLabels::TwoAndFive};
    FigureSheet sheet = SheetOf(*fit_, StackedPlotsSize, options);
    if (withFigures->isChecked())
        PlaceTableBeside(sheet, FiguresTable(fit_->figures, options));
    if (const auto failure = WritePlotFile(sheet, path, format)) {
        // Both texts go in with one call of arg, so a "%2" inside the path is not taken for a
        // place to fill.
        ShowPlainMessage(
            QStringLiteral("The plot could not be saved as %1: %2").arg(path, *failure).toStdString());
        return;
    }
    Note(QStringLiteral("Saved %1").arg(QDir::toNativeSeparators(path)));
}

void FitWindow::CopyCoefficients() {
    // The copy shortcut stays active while the buttons are disabled, so this test keeps the
    // clipboard untouched when there is no fit.
    if (!fit_)
        return;
    QGuiApplication::clipboard()->setText(Text(CoefficientLines(fit_->figures)));
    Note(QStringLiteral("The six coefficients are on the clipboard."));
}

void FitWindow::CopyFigures() {
    if (!fit_)
        return;
    QGuiApplication::clipboard()->setText(Text(FiguresText(fit_->figures)));
    Note(QStringLiteral("The figures are on the clipboard."));
}

// The text stays until the next note replaces it or Display clears it, so it never outlasts the
// fit it speaks of.
void FitWindow::Note(const QString& text) {
    noteLabel_->setText(text);
}

} // namespace viscofit::ui
