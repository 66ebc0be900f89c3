// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/core/FortyReportRows.h"
#include "engine/CalculationCommand.h"
#include "engine/FitReport.h"
#include "engine/FitState.h"
#include "report/ResultsFile.h"
#include "tests/support/TextsWindow.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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
    const std::vector<ReportRow> rows = FortyReportRows();
    FitState.DataCount = static_cast<std::uint8_t>(rows.size());
    for (std::size_t i = 1; i <= rows.size(); ++i) {
        FitState.ShearRate[i] = rows[i - 1].shearRate;
        FitState.Temperature[i] = rows[i - 1].temperature;
        FitState.Viscosity[i] = rows[i - 1].viscosity;
        FitState.Fit.FittedViscosity[i] = rows[i - 1].fittedViscosity;
        FitState.Fit.DifferencePercent[i] = rows[i - 1].differencePercent;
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
