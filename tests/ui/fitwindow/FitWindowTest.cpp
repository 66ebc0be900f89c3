// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/plot/XmlReader.h"
#include "tests/ui/RunInEventLoop.h"
#include "tests/ui/TestForms.h"
#include "tests/ui/WindowFixture.h"

#include "batch/RunBatch.h"
#include "engine/FigureText.h"
#include "plot/FitPlot.h"
#include "ui/fitwindow/FitWindow.h"
#include "ui/fitwindow/PlotFile.h"
#include "ui/folders/FileListBox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <regex>
#include <sstream>

using namespace viscofit::engine;
using namespace viscofit::plot;
using namespace viscofit::ui;

namespace {

// Drives the fit window from the main window and compares what it shows, copies and saves with the
// report in result.txt and with the batch tool's output for the default data. Where a test needs a
// fit, Calculate presses OK first; PressF2In then opens the window, and its labels and tables are
// read by object name. Reports, plots and the batch tool's files go to the current folder, which
// the fixture makes fresh for each test.
const SeenDialog FinishDialog{"Finish", "Form3"};
const SeenDialog InputNotCorrect{"ui_tests", "Input data is not correct!", "none"};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A line break at the end yields no empty last line, and the CR is dropped, so "a\r\nb\r\n"
    // and "a\nb\n" both give "a" and "b".
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    return lines;
}

// The report's coefficient lines ("              A0  = -9.36...") as "A0<tab>-9.36..." lines.
std::string ReportCoefficientLines(const std::string& report) {
    const std::vector<std::string> lines = Lines(report);
    std::string text;
    // The coefficients are the last lines of the report, so the text must have at least
    // CoefficientCount lines.
    for (std::size_t i = lines.size() - CoefficientCount; i < lines.size(); ++i) {
        // The name is padded with blanks on both sides, which are cut off below; the value starts
        // behind the three characters of " = ".
        const std::size_t equals = lines[i].find(" = ");
        std::string name = lines[i].substr(0, equals);
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        text += name + '\t' + lines[i].substr(equals + 3) + '\n';
    }
    return text;
}

// What one batch run leaves: the bytes of the plot file, and the statistics as text.
struct BatchFigures {
    std::string svg;
    std::string stats;
};

// viscofit-batch --plot --stats on the default data file.
BatchFigures RunBatchOnDefaultData() {
    // The tool runs on a copy in the current folder, where its plot is read back. copy_file
    // refuses to overwrite, so this works once per test folder.
    std::filesystem::copy_file(VISCOFIT_TEST_DATA "/default-data.tsv", "default-data.tsv");
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        viscofit::batch::RunBatch({"-j", "1", "--plot", "--stats", "default-data.tsv"}, in, out, err);
    EXPECT_EQ(status, 0) << err.str();
    // The statistics arrive on the error stream, not on the output stream.
    return {ReadBytes("default-data.svg"), err.str()};
}

// Adds access to the fit window, which is looked up anew on each call because it does not exist
// until it is first opened.
class FitWindowTest : public WindowTest {
protected:
    // Null before the first opening. A closed window is still found, since closing only hides it.
    FitWindow* Window() const { return Form1->findChild<FitWindow*>(QStringLiteral("FitWindow")); }

    // The fit window must have been opened before. A wrong name or type fails the test but still
    // returns null.
    template <typename Control> Control* InFitWindow(const char* name) const {
        auto* control = Window()->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // The fit window takes the keyboard when it opens.
    std::vector<SeenDialog> PressF2In(QWidget* control) {
        control->setFocus(Qt::TabFocusReason);
        auto seen = Run([&] { QTest::keyClick(control, Qt::Key_F2); });
        // Where F2 opened nothing, there is no activation to check; the caller judges that case.
        if (Window() != nullptr && Window()->isVisible()) {
            EXPECT_EQ(QApplication::activeWindow(), Window());
        }
        return seen;
    }

    // Presses OK and expects exactly these dialogs, in this order.
    void Calculate(const std::vector<SeenDialog>& expected) {
        EXPECT_EQ(Run([] { Form1->BitBtn1->click(); }), expected);
    }

    QString StateText() const {
        auto* state = InFitWindow<QLabel>("FitState");
        // isVisibleTo asks whether the label would show if the window did, so the answer also
        // holds for a closed window. An empty result means that no notice stands over the figures.
        return state->isVisibleTo(Window()) ? state->text() : QString();
    }

    // Columns count from 0, and each row must have an item in the column asked for.
    std::vector<std::string> Column(const char* table, int column) const {
        auto* widget = InFitWindow<QTableWidget>(table);
        std::vector<std::string> cells;
        for (int row = 0; row < widget->rowCount(); ++row)
            cells.push_back(widget->item(row, column)->text().toStdString());
        return cells;
    }
};

TEST_F(FitWindowTest, F2AnywhereInTheMainWindowOpensItAndF2OrEscapeClosesIt) {
    // The starting points include a fixed cell, a button and a list, because F2 has to work
    // whatever control has the focus.
    for (QWidget* control : std::initializer_list<QWidget*>{Edit(1), Edit(CountEdit), Edit(FileNameEdit),
                                                            Form1->BitBtn3, Form1->FileListBox1}) {
        SCOPED_TRACE(control->objectName().toStdString());
        const QString before = Edit(1)->text();
        EXPECT_EQ(PressF2In(control), std::vector<SeenDialog>{});
        ASSERT_NE(Window(), nullptr);
        EXPECT_TRUE(Window()->isVisible());
        EXPECT_TRUE(Window()->isWindow());
        EXPECT_EQ(Window()->windowModality(), Qt::NonModal);
        EXPECT_EQ(Window()->windowTitle(), "Fit");
        EXPECT_TRUE(StateText().startsWith("Nothing to show yet.")) << StateText().toStdString();
        EXPECT_EQ(Edit(1)->text(), before) << "F2 types nothing";
        // The first round closes the window with Escape, the other four with F2.
        const Qt::Key close = control == Edit(1) ? Qt::Key_Escape : Qt::Key_F2;
        // The key goes to whatever has the focus, which must by now be a control of the fit
        // window.
        Run([&] { QTest::keyClick(QApplication::focusWidget(), close); });
        EXPECT_FALSE(Window()->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), Form1) << "the keyboard goes back to the main window";
    }
    // Stays above the main window: a child window of it, of the kind the window system makes
    // transient for it.
    EXPECT_EQ(Window()->parentWidget(), Form1);
    EXPECT_EQ(Window()->windowType(), Qt::Dialog);
}

TEST_F(FitWindowTest, ShowFitInACellsContextMenuOpensIt) {
    Calculate({FinishDialog});
    const QString text = Edit(25)->text();
    QString entries;
    // Queued ahead of the request, so that it finds the menu open even if showing it blocks the
    // caller.
    QTimer::singleShot(0, [&entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            entries += action->isSeparator() ? QStringLiteral("|") : action->text() + QLatin1Char(';');
        auto* showFit = menu->findChild<QAction*>(QStringLiteral("ShowFit"));
        // The menu is closed before the action is triggered, so that no popup is open when the fit
        // window appears.
        menu->close();
        ASSERT_NE(showFit, nullptr);
        showFit->trigger();
    });
    Edit(25)->setFocus(Qt::MouseFocusReason);
    Run([] { emit Form1->Edit(25)->customContextMenuRequested(QPoint(4, 4)); });
    EXPECT_TRUE(entries.endsWith(QStringLiteral("|Show Fit;"))) << entries.toStdString();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Window()->windowTitle(), "Fit — result.txt");
    EXPECT_EQ(Edit(25)->text(), text) << "the cell keeps its text";
}

TEST_F(FitWindowTest, AfterOkItShowsTheFiguresOfViscofitBatchStats) {
    Calculate({FinishDialog});
    PressF2In(Edit(1));
    EXPECT_EQ(Window()->windowTitle(), "Fit — result.txt");
    EXPECT_EQ(StateText(), "");

    const BatchFigures batch = RunBatchOnDefaultData();
    const std::vector<std::string> lines = Lines(batch.stats);
    ASSERT_EQ(lines.size(), 12u) << batch.stats;
    // Returns the pattern's groups. The first entry of a match is the whole match, so the groups
    // start one further on.
    const auto figures = [](const std::string& line, const char* pattern) {
        std::smatch match;
        EXPECT_TRUE(std::regex_search(line, match, std::regex(pattern))) << line;
        return std::vector<std::string>(match.begin() + 1, match.end());
    };
    const auto n = figures(lines[0], R"((\d+) measurements, (\d+) degrees of freedom)");
    const auto r = figures(lines[1], R"(R² (\S+), adjusted (\S+)$)");
    const auto e = figures(lines[2], R"(ln η (\S+)$)");
    const auto d = figures(lines[3], R"(RMS (\S+), largest (\S+) \(row (\d+)\))");
    const auto t = figures(lines[4], R"(\(t (\S+)\)$)");
    const auto c = figures(lines[11], R"(\(1-norm\) (\S+)$)");
    // The expected list is in the order of the table's rows, which regroups the figures found in
    // six of the batch lines.
    EXPECT_EQ(Column("FitSummary", 1),
              (std::vector<std::string>{n[0], n[1], r[0], r[1], e[0], d[0], d[1], d[2], t[0], c[0]}));

    const std::vector<std::string> estimates = Column("FitCoefficients", 1);
    // Names and columns 2 to 5 must match the batch text as they stand. The window's estimate has
    // more digits, so it is first rounded by FigureText.
    for (std::size_t k = 0; k < CoefficientCount; ++k) {
        const auto row = figures(lines[5 + k], R"(^  (\S+) +(\S+) +(\S+) +(\S+) +(\S+) … (\S+)$)");
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(Column("FitCoefficients", 0)[k], row[0]);
        EXPECT_EQ(FigureText(std::stold(estimates[k]), '.'), row[1]) << estimates[k];
        for (int column = 2; column <= 5; ++column)
            EXPECT_EQ(Column("FitCoefficients", column)[k], row[static_cast<std::size_t>(column)]);
    }
    // Rebuilds the report's "name, tab, value" lines from the table, so the estimates are compared
    // digit for digit with what result.txt says.
    EXPECT_EQ(ReportCoefficientLines(ReadBytes("result.txt")), [&] {
        std::string text;
        for (std::size_t k = 0; k < CoefficientCount; ++k)
            text += Column("FitCoefficients", 0)[k] + '\t' + estimates[k] + '\n';
        return text;
    }()) << "the estimates are the report's";

    // The plot is the batch tool's, point for point, under its own title.
    std::string windowPlot = RenderFitPlot(Window()->Shown()->plot);
    // Only the title may differ. The 12 characters replaced are the file name with the two
    // brackets around it; the new text does not contain the old one, so the loop ends.
    for (std::size_t at; (at = windowPlot.find(">result.txt<")) != std::string::npos;)
        windowPlot.replace(at, 12, ">default-data.tsv<");
    EXPECT_EQ(windowPlot, batch.svg);
}

TEST_F(FitWindowTest, CtrlCCopiesTheReportsSixCoefficients) {
    Calculate({FinishDialog});
    PressF2In(Edit(1));
    const std::string expected = ReportCoefficientLines(ReadBytes("result.txt"));
    ASSERT_EQ(Lines(expected).size(), 6u);
    // The shortcut has to copy the same lines from either table and from a button.
    for (const char* focused : {"FitCoefficients", "FitSummary", "CopyFigures"}) {
        SCOPED_TRACE(focused);
        // Without this, the text copied in the previous round would satisfy the check.
        QGuiApplication::clipboard()->clear();
        QWidget* control = InFitWindow<QWidget>(focused);
        control->setFocus(Qt::TabFocusReason);
        Run([&] { QTest::keyClick(control, Qt::Key_C, Qt::ControlModifier); });
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
    }
    Run([&] { InFitWindow<QPushButton>("CopyFigures")->click(); });
    const std::vector<std::string> figures = Lines(QGuiApplication::clipboard()->text().toStdString());
    // Ten summary lines come first, then one line in between, the headings at index 11, and the
    // six coefficients from index 12: 18 lines in all.
    ASSERT_EQ(figures.size(), 10u + 1 + 1 + 6);
    EXPECT_EQ(figures[0], "measurements\t18");
    EXPECT_EQ(figures[11], "\testimate\tstd. error\tt\t95 % lower\t95 % upper");
    EXPECT_TRUE(figures[12].starts_with("A0\t-9.36100552124071\t")) << figures[12];
}

TEST_F(FitWindowTest, ACalculationThatStopsLeavesTheLastFitMarkedOlder) {
    // Before any fit there is nothing to mark.
    Edit(1)->setText("abc");
    Calculate({InputNotCorrect});
    PressF2In(Edit(2));
    EXPECT_TRUE(StateText().startsWith("Nothing to show yet."));

    Edit(1)->setText("2.44");
    Calculate({FinishDialog});
    // Kept as a pointer to see later that the window still holds this very snapshot, and below as
    // plot text to see that its content did not change.
    const FitSnapshot* good = Window()->Shown();
    ASSERT_NE(good, nullptr);
    const std::string plot = RenderFitPlot(good->plot);
    EXPECT_EQ(StateText(), "") << "the open window follows the calculation";

    // Cell 1 stops the calculation, so the new value in cell 2 enters no fit until cell 1 is valid
    // again.
    Edit(2)->setText("3000");
    Edit(1)->setText("abc");
    Calculate({InputNotCorrect});
    EXPECT_TRUE(StateText().startsWith("Older than the grid")) << StateText().toStdString();
    EXPECT_EQ(Window()->Shown(), good);
    EXPECT_EQ(RenderFitPlot(Window()->Shown()->plot), plot);
    EXPECT_EQ(Window()->windowTitle(), "Fit — result.txt");

    // A closed window learns it too, and a report written later clears the mark.
    Run([&] { Window()->close(); });
    // The grid now holds a valid cell 1 and the changed cell 2, so this fit differs from the
    // first.
    Edit(1)->setText("2.44");
    Edit(FileNameEdit)->setText("second.txt");
    Calculate({FinishDialog});
    PressF2In(Edit(1));
    EXPECT_EQ(StateText(), "");
    EXPECT_EQ(Window()->windowTitle(), "Fit — second.txt");
    // Compared with the saved text and not through good, whose snapshot may be gone once a second
    // fit has replaced it.
    EXPECT_NE(RenderFitPlot(Window()->Shown()->plot), plot) << "the second fit has row 2 at 3000 1/s";
}

TEST_F(FitWindowTest, TabReachesEveryControlAndComesBack) {
    Calculate({FinishDialog});
    PressF2In(Edit(1));
    QWidget* start = InFitWindow<QWidget>("FitSummary");
    start->setFocus(Qt::TabFocusReason);
    std::vector<std::string> visited;
    // Each round notes the focus before it presses Tab, so seven rounds record six controls and
    // the return to the first. A table must pass Tab on instead of moving between its cells.
    for (int step = 0; step < 7; ++step) {
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
        Run([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); });
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"FitSummary", "FitCoefficients", "SavePlot", "CopyCoefficients",
                                        "CopyFigures", "CloseFit", "FitSummary"}));
}

TEST_F(FitWindowTest, WhereTheWindowHasRoomTheFiguresShowWhole) {
    Calculate({FinishDialog});
    // A separate window, filled directly from the record of the last calculation. As a local
    // object it is destroyed before the fixture deletes its parent, Form1.
    FitWindow window(Form1);
    window.Display(std::make_shared<const FitSnapshot>(TakeFitSnapshot(FitState, '.')), false);
    window.resize(1180, 760);
    window.show();
    // The layout has to settle first, because the scroll bars' visibility depends on it.
    QCoreApplication::processEvents();
    auto* figures = window.findChild<QScrollArea*>(QStringLiteral("FitFigures"));
    ASSERT_NE(figures, nullptr);
    EXPECT_FALSE(figures->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(figures->verticalScrollBar()->isVisible());
}

// The titles of the plots in a saved SVG document, and the texts of its table of figures.
struct SavedPicture {
    std::vector<std::string> titles;
    std::vector<std::string> table;
};

SavedPicture ReadSavedPicture(const std::string& svg) {
    SavedPicture picture;
    const auto root = ReadXml(svg);
    root->Visit([&](const XmlElement& e) {
        if (e.name == "title")
            picture.titles.push_back(e.text);
        // The class is looked for before it is read, since other groups may have none. Only the
        // direct text children of the table group are collected.
        if (e.name == "g" && e.attributes.contains("class") && e.Attribute("class") == "table")
            for (const auto& child : e.children)
                if (child->name == "text")
                    picture.table.push_back(child->text);
    });
    return picture;
}

TEST_F(FitWindowTest, SavePlotStartsInTheReportsFolderAndWritesBothPlotsAsSvgOrPng) {
    Calculate({FinishDialog});
    PressF2In(Edit(1));
    const SeenDialog saveDialog{"Save Plot", "SavePlotDialog"};
    const auto save = [&](const QString& name, bool withFigures = false) {
        // The answer is set before the click, because the dialog opens during it. An empty name
        // leaves the one the dialog suggests.
        watcher_.AnswerNext([name, withFigures](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            EXPECT_EQ(files->directory().absolutePath(), QDir::currentPath());
            if (!name.isEmpty())
                files->selectFile(name);
            auto* figures = files->findChild<QCheckBox*>(QStringLiteral("SaveFigures"));
            ASSERT_NE(figures, nullptr);
            // The box must start unchecked at every opening, also right after a save that had it
            // checked.
            EXPECT_FALSE(figures->isChecked());
            figures->setChecked(withFigures);
            // accept() is protected in QFileDialog but public in QDialog, so the call goes through
            // the base class and still runs the file dialog's own version.
            static_cast<QDialog*>(files)->accept();
        });
        return Run([&] { InFitWindow<QPushButton>("SavePlot")->click(); });
    };
    const std::vector<std::string> titles = {"result.txt", "Difference between measurement and model"};
    // With the suggestion left alone, the report result.txt leads to result.svg.
    EXPECT_EQ(save(QString()), std::vector{saveDialog});
    const SavedPicture plots = ReadSavedPicture(ReadBytes("result.svg"));
    EXPECT_EQ(plots.titles, titles) << "named as the report, as SVG, with the differences under the fit";
    EXPECT_TRUE(plots.table.empty());

    EXPECT_EQ(save("figures.svg", true), std::vector{saveDialog});
    const SavedPicture withFigures = ReadSavedPicture(ReadBytes("figures.svg"));
    EXPECT_EQ(withFigures.titles, titles);
    const std::vector<std::string> coefficients = Column("FitCoefficients", 1);
    // Samples from both tables: a name and value from the summary, a column heading, and the last
    // coefficient with its estimate.
    for (const std::string& expected :
         {Column("FitSummary", 0)[2], Column("FitSummary", 1)[2], std::string("95 % upper"),
          Column("FitCoefficients", 0)[5], coefficients[5]})
        EXPECT_NE(std::find(withFigures.table.begin(), withFigures.table.end(), expected),
                  withFigures.table.end())
            << expected;

    EXPECT_EQ(save("fit.png"), std::vector{saveDialog});
    // The two plots together measure 760 by 820, which doubled gives 1520 by 1640.
    EXPECT_EQ(QImage(QStringLiteral("fit.png"), "PNG").size(), QSize(1520, 1640))
        << "both plots at twice their size";
    EXPECT_EQ(save("figures.png", true), std::vector{saveDialog});
    const QImage picture(QStringLiteral("figures.png"), "PNG");
    // The same height with over 600 more pixels of width shows that the figures stand beside the
    // plots and not below them.
    EXPECT_EQ(picture.height(), 1640);
    EXPECT_GT(picture.width(), 1520 + 600) << "the figures beside the plots";

    // A returned value stands for an error here; the missing folder must not be created on the
    // way.
    EXPECT_TRUE(
        WritePlotFile({760, 820, {}, std::nullopt}, "missing-folder/plot.svg", PlotFormat::Svg).has_value());
    EXPECT_FALSE(std::filesystem::exists("missing-folder"));
}

TEST_F(FitWindowTest, OpeningUsingAndClosingItLeavesTheRecordAndTheMainWindowAsTheyWere) {
    Calculate({FinishDialog});
    // Both are copies, so a later change to the record cannot change what it is compared with.
    const FitOutputs fit = FitState.Fit;
    const std::string name(FitState.ResultFileName.View());
    PressF2In(Edit(1));
    Run([&] {
        InFitWindow<QPushButton>("CopyFigures")->click();
        InFitWindow<QPushButton>("CopyCoefficients")->click();
        Window()->resize(700, 500);
        Window()->close();
    });
    EXPECT_TRUE(FitState.Fit == fit);
    EXPECT_EQ(FitState.ResultFileName.View(), name);
    // Form1 remembers its own focused control while another window is active, so this shows where
    // typing would go on.
    EXPECT_EQ(Form1->focusWidget(), Edit(1));
    EXPECT_EQ(Edit(1)->text(), "2.44");
}

// Does without the fixture, because the palette must be set between the creation of the forms and
// the first F2, which creates the fit window.
TEST(FitWindowLook, TakesTheMainWindowsPaletteAndFont) {
    CreateForms();
    QPalette own = Form1->palette();
    // Unusual colours, so that a window with the default palette could not match by chance.
    own.setColor(QPalette::Window, QColor(0xF0, 0xE8, 0xD8));
    own.setColor(QPalette::WindowText, QColor(0x10, 0x10, 0x60));
    Form1->setPalette(own);
    QTest::keyClick(Form1->Edit(1), Qt::Key_F2);
    auto* window = Form1->findChild<FitWindow*>(QStringLiteral("FitWindow"));
    ASSERT_NE(window, nullptr);
    for (const auto role : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                            QPalette::Button, QPalette::ButtonText})
        EXPECT_EQ(window->palette().color(role), Form1->palette().color(role)) << role;
    EXPECT_EQ(window->font(), Form1->font());
    DeleteForms();
}

} // namespace
