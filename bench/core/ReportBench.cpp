// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CalculationCommand.h"
#include "engine/FitReport.h"
#include "engine/FitState.h"
#include "report/ResultsFile.h"
#include "tests/support/TextsWindow.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace viscofit::base;
using namespace viscofit::report;
using namespace viscofit::engine;

namespace {

class SilentMessages : public ProgramMessages {
public:
    void ShowMessage(std::string_view) override {}
};

std::string ScratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// The record the benchmarks write from, as the window keeps one.
FitStateRecord FitState;

// The report of a 40-row fit written to a file: open, 52 lines through the buffer, close.
void BM_WriteResults40Rows(benchmark::State& state) {
    FitState.DataCount = 40;
    for (std::size_t i = 1; i <= 40; ++i) {
        FitState.ShearRate[i] = 100.0 * static_cast<double>(i);
        FitState.Temperature[i] = 250.0 + static_cast<double>(i);
        FitState.Viscosity[i] = 1.0 / static_cast<double>(i);
        FitState.Fit.FittedViscosity[i] = 1.01 / static_cast<double>(i);
        FitState.Fit.DifferencePercent[i] = -0.99;
    }
    FitState.Fit.Intercept = -9.36100552124071;
    for (std::size_t r = 1; r <= 5; ++r)
        FitState.Fit.Slope[r] = 0.001234567890123 * static_cast<double>(r);
    const std::string name = ScratchFile("viscofit-bench-report.txt");
    FitState.ResultFileName.Assign(name);
    SilentMessages messages;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteResults(FitState, {}, messages));
    std::filesystem::remove(name);
}
BENCHMARK(BM_WriteResults40Rows);

// The default window texts, checked, fitted and written; the finish dialog does nothing here.
void BM_CalculationCommand(benchmark::State& state) {
    const std::string name = ScratchFile("viscofit-bench-command.txt");
    TextsWindow window;
    window.Text(FileNameEdit) = name;
    for (auto _ : state)
        benchmark::DoNotOptimize(RunCalculation(FitState, window, {}));
    std::filesystem::remove(name);
}
BENCHMARK(BM_CalculationCommand);

} // namespace
