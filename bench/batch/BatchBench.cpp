// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/RunBatch.h"
#include "tests/batch/StandardOutputRedirect.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace viscofit::report;
using namespace viscofit::batch;

namespace {

constexpr int DataFiles = 1000;

// 40 measurements, eight shear rates at five temperatures, near the model of the default
// data set and scattered by a few per cent differently in every file.
std::string DataFileText(int file) {
    const double shearRates[] = {10, 30, 100, 300, 1000, 3000, 10000, 30000};
    std::string text = "viscosity\tshear rate\ttemperature\n";
    int row = 0;
    for (double temperature : {260.0, 270.0, 280.0, 290.0, 300.0}) {
        for (double shearRate : shearRates) {
            const double g = std::log(shearRate);
            const double model = std::exp(-9.36 - 0.171 * g - 0.0606 * g * g + 0.110 * temperature -
                                          0.000278 * temperature * temperature + 0.00256 * temperature * g);
            const double scatter = 1.0 + 0.03 * std::sin(static_cast<double>(file * 41 + ++row));
            char line[80];
            std::snprintf(line, sizeof line, "%.5g\t%g\t%g\n", model * scatter, shearRate, temperature);
            text += line;
        }
    }
    return text;
}

// One call of viscofit-batch on 1,000 data files of 40 rows, with the given options.
void FitThousandDataFiles(benchmark::State& state, std::vector<std::string> arguments) {
    TempFolder folder;
    for (int file = 1; file <= DataFiles; ++file) {
        arguments.push_back("data" + std::to_string(file) + ".tsv");
        std::ofstream(arguments.back(), std::ios::binary) << DataFileText(file);
    }
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        if (RunBatch(arguments, in, out, err) != 0)
            state.SkipWithError(err.str().c_str());
    }
    state.SetItemsProcessed(state.iterations() * DataFiles);
    state.SetLabel("items = data sets");
}

// Each report written beside its data file, replacing the one of the previous iteration.
void BM_FitThousandDataFilesIntoReportFiles(benchmark::State& state) {
    FitThousandDataFiles(state, {});
}
BENCHMARK(BM_FitThousandDataFilesIntoReportFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every report to standard output, here /dev/null: the reading, fitting and formatting alone.
void BM_FitThousandDataFilesToNullDevice(benchmark::State& state) {
    StandardOutputRedirect nullDevice("/dev/null");
    FitThousandDataFiles(state, {"--stdout"});
}
BENCHMARK(BM_FitThousandDataFilesToNullDevice)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
