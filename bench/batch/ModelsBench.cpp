// SPDX-License-Identifier: GPL-3.0-or-later
// One fit of each model on the same 40 measurements, and the second-order fit of data sets of
// many rows, timed per row.
#include "base/FloatingPoint.h"
#include "engine/FitModel.h"
#include "engine/FitState.h"
#include "models/CrossWlf.h"
#include "tests/models/CrossWlfDataSets.h"
#include "tests/support/RowValues.h"

#include <benchmark/benchmark.h>

#include <variant>
#include <vector>

using namespace viscofit::base;
using namespace viscofit::models;
using namespace viscofit::engine;
namespace known = viscofit::models::testing;

namespace {

// Four temperatures, ten shear rates each, with 2 % noise; viscosities in Pa·s.
const std::vector<viscofit::fit::Measurement> Melt = known::KnownDataSet(1);

// The melt's rows again and again, each round of 40 half a degree warmer; viscosities in the
// report's gf·s/cm².
std::vector<RowValues> MeltRows(std::size_t count) {
    std::vector<RowValues> rows;
    for (std::size_t i = 0; i < count; ++i) {
        const viscofit::fit::Measurement& m = Melt[i % Melt.size()];
        rows.push_back({m.viscosity / 98.0665, m.shearRate,
                        m.temperature + 0.5 * static_cast<double>(i / Melt.size() % 20)});
    }
    return rows;
}

template <typename Record> void FitRows(benchmark::State& state, Record& record, std::size_t rows) {
    ResetFpEnvironment();
    LoadRowsInto(record, MeltRows(rows));
    for (auto _ : state) {
        if (!FitModel(record)) {
            state.SkipWithError("the system could not be solved");
            break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows));
    state.SetLabel("items = rows");
}

// The window's fit of the 40 measurements.
void SecondOrderFit(benchmark::State& state) {
    FitStateRecord record;
    FitRows(state, record, Melt.size());
}
BENCHMARK(SecondOrderFit);

void CrossWlfFit(benchmark::State& state) {
    const CrossWlfSettings settings = known::KnownSettings(false);
    for (auto _ : state) {
        const FitOutcome outcome = FitCrossWlf(Melt, settings);
        if (!std::holds_alternative<viscofit::fit::FitResult>(outcome)) {
            state.SkipWithError("the Cross-WLF fit failed");
            break;
        }
        benchmark::DoNotOptimize(outcome);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Melt.size()));
    state.SetLabel("items = rows");
}
BENCHMARK(CrossWlfFit);

// The second-order fit in a record that grows with its data set: the time per row stays.
void SecondOrderFitOfManyRows(benchmark::State& state) {
    GrowingFitRecord record;
    FitRows(state, record, static_cast<std::size_t>(state.range(0)));
}
BENCHMARK(SecondOrderFitOfManyRows)->Arg(40)->Arg(10'000)->Arg(100'000);

} // namespace
