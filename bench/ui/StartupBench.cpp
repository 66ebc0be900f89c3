// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the window program: creating the three windows and showing the main window
// until it is exposed, on the offscreen platform, in an empty current folder.

#include "support/TempFolder.h"

#include "ui/Application.h"
#include "ui/CalcFinished.h"
#include "ui/ConfDataClear.h"
#include "ui/MainForm.h"

#include <QTest>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

void BM_CreateWindowsAndShowMain(benchmark::State& state) {
    TempFolder folder;
    for (auto _ : state) {
        auto form1 = std::make_unique<TForm1>();
        auto form2 = std::make_unique<TForm2>();
        auto form3 = std::make_unique<TForm3>();
        form1->show();
        if (!QTest::qWaitForWindowExposed(form1.get()))
            state.SkipWithError("main window not exposed");
        state.PauseTiming();
        form3.reset();
        form2.reset();
        form1.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateWindowsAndShowMain)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ViscofitApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
