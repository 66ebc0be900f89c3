#include "engine/CalculationCommand.h"
#include "engine/FitState.h"
#include "report/ResultsFile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>

namespace {

class SilentMessages : public ProgramMessages {
public:
    void ShowMessage(std::string_view) override {}
};

std::string ScratchFile(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

// The report of a 40-row fit written to a file: open, 52 lines through the buffer, close.
void BM_WriteResults40Rows(benchmark::State& state) {
    FitState.DataCount = 40;
    for (std::size_t i = 1; i <= 40; ++i) {
        FitState.ShearRate[i] = 100.0 * static_cast<double>(i);
        FitState.Temperature[i] = 250.0 + static_cast<double>(i);
        FitState.Viscosity[i] = 1.0 / static_cast<double>(i);
        FitState.FittedViscosity[i] = 1.01 / static_cast<double>(i);
        FitState.DifferencePercent[i] = -0.99;
    }
    FitState.Intercept = -9.36100552124071;
    for (std::size_t r = 1; r <= 5; ++r)
        FitState.Slope[r] = 0.001234567890123 * static_cast<double>(r);
    const std::string name = ScratchFile("viscofit-bench-report.txt");
    FitState.ResultFileName.Assign(name);
    SilentMessages messages;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteResults(messages));
    std::filesystem::remove(name);
}
BENCHMARK(BM_WriteResults40Rows);

// The default window texts, checked, fitted and written; the finish dialog does nothing here.
class DefaultWindow : public CalculationWindow {
public:
    explicit DefaultWindow(std::string reportName) : reportName_(std::move(reportName)) {}
    std::string EditText(int number) const override {
        static constexpr std::array<const char*, 18> viscosity = {
            "2.44", "2.04", "1.17", "0.612", "0.31", "0.131", "2.08", "1.8", "1.03",
            "0.541", "0.168", "0.115", "1.64", "1.61", "1.36", "0.653", "0.245", "0.105"};
        static constexpr std::array<const char*, 18> shearRate = {
            "100.0", "600.0", "3000.0", "10000.0", "30000.0", "100000.0", "100.0", "600.0", "3000.0",
            "10000.0", "60000.0", "100000.0", "100.0", "300.0", "1000.0", "6000.0", "30000.0", "100000.0"};
        if (number == 121)
            return "18";
        if (number == 122)
            return reportName_;
        const int row = (number - 1) % 40;
        if (row >= 18)
            return "";
        if (number <= 40)
            return viscosity[row];
        if (number <= 80)
            return shearRate[row];
        return row < 6 ? "280.0" : row < 12 ? "285.0" : "290.0";
    }
    void ShowMessage(std::string_view) override {}
    void ShowFinishDialog() override {}
    void RefreshFileList() override {}

private:
    std::string reportName_;
};

void BM_CalculationCommand(benchmark::State& state) {
    const std::string name = ScratchFile("viscofit-bench-command.txt");
    DefaultWindow window(name);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunCalculation(window));
    std::filesystem::remove(name);
}
BENCHMARK(BM_CalculationCommand);

} // namespace
