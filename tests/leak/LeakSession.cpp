// SPDX-License-Identifier: GPL-3.0-or-later
// One whole session of the window program, driven as a user would: start in a fresh folder,
// OK on the data the window starts with, the finish dialog answered, the fit window opened by F2
// and left open, a double-click on a folder
// removed meanwhile and its error answered, Clear Data confirmed, and the main window closed. Built with the
// sanitizers and run with leak detection, everything allocated on the way must have been freed when the
// program ends.
//
// A widget that is lost stays out of the leak report: Qt keeps every widget reachable to the
// end. So, before the application deletes its windows, every widget must be inside one of
// them, or nothing would ever delete it.
//
// With --leak-on-purpose the session also loses a widget and a buffer of its own, which the
// checks must report: the suppressions may hide the libraries' allocations, never ours.

#include "engine/WindowContract.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/DialogWatcher.h"
#include "tests/ui/ListLines.h"

#include "base/IoError.h"
#include "report/DecimalSeparator.h"
#include "ui/Application.h"
#include "ui/CalcFinished.h"
#include "ui/ConfDataClear.h"
#include "ui/Controls.h"
#include "ui/MainForm.h"
#include "ui/folders/DirectoryListBox.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

using namespace viscofit::base;
using namespace viscofit::report;
using namespace viscofit::engine;
using namespace viscofit::ui;

namespace {

bool failed = false;

void Expect(bool condition, const char* what) {
    if (!condition) {
        std::cerr << "session: " << what << '\n';
        failed = true;
    }
}

int* volatile lostBuffer = nullptr;

[[gnu::noinline]] void LeakOnPurpose() {
    lostBuffer = new int[16];
    lostBuffer = nullptr;
    (new QLabel(QStringLiteral("lost")))->setObjectName(QStringLiteral("LostLabel"));
}

void ExpectEveryWidgetInAWindow() {
    for (QWidget* widget : QApplication::allWidgets()) {
        QWidget* top = widget;
        while (top->parentWidget() != nullptr)
            top = top->parentWidget();
        // Qt keeps a desktop widget of its own.
        if (top != Form1 && top != Form2 && top != Form3 && top->windowType() != Qt::Desktop) {
            std::cerr << "session: a " << widget->metaObject()->className() << " named \""
                      << widget->objectName().toStdString() << "\" belongs to no window\n";
            failed = true;
        }
    }
}

void OpenRemovedFolder() {
    std::filesystem::remove("gone");
    DirectoryListBox* folders = Form1->DirectoryListBox1;
    const qsizetype row = Lines(*folders).indexOf(QStringLiteral("gone"));
    Expect(row >= 0, "the folder list did not show the folder");
    if (row >= 0)
        QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {},
                           folders->visualRect(folders->model()->index(static_cast<int>(row), 0)).center());
}

void RunSession(DialogWatcher& watcher) {
    watcher.AnswerNext(ClickButton("BitBtn1"));
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    Expect(std::filesystem::file_size("result.txt") > 0, "OK wrote no report");

    QTest::keyClick(Form1->Edit(1), Qt::Key_F2);
    const QWidget* fitWindow = Form1->findChild<QWidget*>(QStringLiteral("FitWindow"));
    Expect(fitWindow != nullptr && fitWindow->isVisible(), "F2 showed no fit window");
    Form1->activateWindow();

    OpenRemovedFolder();

    watcher.AnswerNext(ClickButton("BitBtn1"));
    QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
    Expect(Form1->Edit(1)->text().isEmpty() && Form1->Edit(CountEdit)->text().isEmpty(),
           "Clear Data left the grid");

    const std::string title = QApplication::applicationName().toStdString();
    const std::vector<SeenDialog> expected = {{"Finish", "Form3"},
                                              {title, ErrorDisplayText(IoErrorText(3)), "stop"},
                                              {"Clear Input Data?", "Form2"}};
    Expect(watcher.TakeSeen() == expected, "the dialogs were not the finish, the error and the confirmation");
    QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const bool leakOnPurpose = argc > 1 && std::strcmp(argv[1], "--leak-on-purpose") == 0;
    TempFolder folder;
    std::filesystem::create_directory("gone");
    int exitCode = 0;
    {
        ViscofitApplication application(argc, argv);
        DecimalSeparator = DecimalSeparatorFromLocale();
        application.CreateForm(Form1);
        application.CreateForm(Form2);
        application.CreateForm(Form3);
        DialogWatcher watcher;
        QTimer::singleShot(0, [&watcher] { RunSession(watcher); });
        if (leakOnPurpose)
            LeakOnPurpose();
        exitCode = application.Run();
        ExpectEveryWidgetInAWindow();
    }
    Expect(exitCode == 0, "the event loop did not end with 0");
    return failed ? 1 : 0;
}
