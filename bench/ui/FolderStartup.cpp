// SPDX-License-Identifier: GPL-3.0-or-later
// One start-up of the window program in the current folder, made as its main makes it, on the
// offscreen platform. Prints, on one line: the milliseconds from the launch until the main
// window is exposed, until the file list holds the folder's names, and the peak memory in kB.
// Usage: folder_startup_bench LAUNCH NAMES
//   LAUNCH  the launch time in seconds of the real-time clock (bash's $EPOCHREALTIME)
//   NAMES   how many names the file list shows once the folder is read

#include "ui/Application.h"
#include "ui/CalcFinished.h"
#include "ui/ConfDataClear.h"
#include "ui/MainForm.h"
#include "ui/folders/FileListBox.h"

#include <QAbstractItemModel>
#include <QTest>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace viscofit::ui;

namespace {

double MillisecondsSince(double launchSeconds) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return (std::chrono::duration<double>(now).count() - launchSeconds) * 1000.0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: folder_startup_bench LAUNCH NAMES\n", stderr);
        return 2;
    }
    const double launch = std::stod(argv[1]);
    const int names = std::atoi(argv[2]);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    ViscofitApplication application(qtArgc, argv);
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    application.CreateForm(Form3);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        return 1;
    const double exposed = MillisecondsSince(launch);

    const QAbstractItemModel* fileNames = Form1->FileListBox1->model();
    if (!QTest::qWaitFor([&] { return fileNames->rowCount() == names; }, 120'000)) {
        std::fprintf(stderr, "the file list shows %d names, not %d\n", fileNames->rowCount(), names);
        return 1;
    }
    const double listed = MillisecondsSince(launch);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%.1f %.1f %ld\n", exposed, listed, usage.ru_maxrss);
    return 0;
}
