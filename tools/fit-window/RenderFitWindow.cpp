// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the fit window as the program shows it after OK with the data of a data file, into a
// PNG picture: the data go through the calculation command as typed into the grid, the window
// is the program's own with the main window's palette and font. Exits 77 when a font the
// picture needs is missing, rather than drawing with another.
//
// Usage: render-fit-window DATA OUTPUT.png

#include "batch/BatchWindow.h"
#include "batch/DataSetReader.h"
#include "engine/CalculationCommand.h"
#include "ui/Application.h"
#include "ui/MainForm.h"
#include "ui/fitwindow/FitSnapshot.h"
#include "ui/fitwindow/FitWindow.h"

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <memory>

using namespace viscofit;

namespace {

constexpr QSize PictureSize(1180, 760);

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: render-fit-window DATA OUTPUT.png\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[2]);
    std::ifstream in(argv[1], std::ios::binary);
    const batch::DataSet data = batch::ReadDataSet(in, '.');
    ui::ViscofitApplication application(argc, argv);
    for (const char* family : {"IPAPGothic", "DejaVu Sans"}) {
        if (!QFontDatabase::families().contains(QString::fromLatin1(family))) {
            std::fprintf(stderr, "render-fit-window: the font %s is missing\n", family);
            return 77;
        }
    }

    // The report goes where nobody keeps it.
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    engine::FitStateRecord state;
    batch::BatchWindow window(data, "result.txt");
    const engine::CalculationResult result = engine::RunCalculation(state, window, {.decimalSeparator = '.'});
    QDir::setCurrent(previous);
    if (result.outcome != engine::CalculationOutcome::ReportWritten) {
        std::fprintf(stderr, "render-fit-window: %s\n",
                     window.Messages().empty() ? "no report" : window.Messages().front().c_str());
        return 1;
    }

    ui::TForm1 mainWindow;
    ui::FitWindow fitWindow(&mainWindow);
    fitWindow.Display(std::make_shared<const ui::FitSnapshot>(ui::TakeFitSnapshot(state, '.')), false);
    fitWindow.resize(PictureSize);
    fitWindow.show();
    QCoreApplication::processEvents();
    return fitWindow.grab().toImage().save(output, "PNG") ? 0 : 1;
}
