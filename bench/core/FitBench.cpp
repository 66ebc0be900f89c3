// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ExtendedMath.h"
#include "base/FloatingPoint.h"
#include "engine/FitModel.h"
#include "engine/FitState.h"
#include "engine/FittedValues.h"
#include "engine/GaussSolve.h"
#include "engine/NormalEquations.h"
#include "engine/Solvability.h"
#include "tests/support/RowValues.h"

#include <benchmark/benchmark.h>

#include <span>
#include <vector>

using namespace viscofit::base;
using namespace viscofit::engine;

namespace {

// The record every benchmark fits, as the window keeps one.
FitStateRecord FitState;

// The first rows of the forty: the window's 18, then the same again warmer.
void LoadRows(std::size_t count) {
    const std::vector<RowValues> rows = FortyRows();
    LoadRowsInto(FitState, std::span(rows).first(count));
}

// The fit as the calculation command runs it.
void WholeFit(benchmark::State& state) {
    ResetFpEnvironment();
    LoadRows(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        if (!FitModel(FitState)) {
            state.SkipWithError("the system could not be solved");
            break;
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WholeFit)->Arg(18)->Arg(40);

// The fit reading the fault flags after every store, as it runs again when a fault is flagged.
void FitCheckingEveryStore(benchmark::State& state) {
    ResetFpEnvironment();
    LoadRows(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        BuildNormalEquations(FitState);
        GaussSolve(4, 5, FitState.Fit.Normal, FitState.Fit.Slope, FitState.Fit.NormalRhs);
        ComputeFittedValues(FitState);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FitCheckingEveryStore)->Arg(40);

// The check that refuses a fit whose normal matrix is too near to singular, which the batch tool
// makes for every input: the centred design, its factor and inverse, the condition number.
void NormalMatrixCheck(benchmark::State& state) {
    ResetFpEnvironment();
    LoadRows(static_cast<std::size_t>(state.range(0)));
    FitModel(FitState);
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckNormalMatrix(FitState));
}
BENCHMARK(NormalMatrixCheck)->Arg(40);

// The same operations and stores with no fault check at all: what WholeFit is measured against.
void UncheckedFit(benchmark::State& state) {
    ResetFpEnvironment();
    LoadRows(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        BuildNormalEquationsUnchecked(FitState);
        GaussSolveUnchecked(4, 5, FitState.Fit.Normal, FitState.Fit.Slope, FitState.Fit.NormalRhs);
        ComputeFittedValuesUnchecked(FitState);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(UncheckedFit)->Arg(40);

// The rounded stores of a 40-row fit: 5 design values a row, 6 column sums and 30 cross-product
// sums a row, 6 means, 30 centred entries, 55 in the solver, 6 for the intercept and 4 fitted
// values a row. 120 of them store a logarithm or an exponential.
constexpr std::size_t FitRows = 40;
constexpr std::size_t FitStores = 5 * FitRows + 36 * FitRows + 6 + 30 + 55 + 6 + 4 * FitRows;
constexpr std::size_t TranscendentalStores = 3 * FitRows;

// The floor of a 40-row fit: its 80 logarithms and 40 exponentials on the x87 and as many rounded
// stores as the fit makes, each a multiply-add of values already stored and independent of the
// others, so that nothing waits as the fit's chained sums would.
void FitFloor(benchmark::State& state) {
    ResetFpEnvironment();
    LoadRows(FitRows);
    // Two more at the end repeat the first two, so that every multiply-add reads three neighbours.
    static double values[TranscendentalStores + 2];
    static double sink[FitStores - TranscendentalStores];
    for (auto _ : state) {
        for (std::size_t i = 1; i <= FitRows; ++i) {
            values[3 * i - 3] = StoreDoubleUnchecked(ExtendedLn(FitState.Viscosity[i]));
            values[3 * i - 2] = StoreDoubleUnchecked(ExtendedLn(FitState.ShearRate[i]));
            values[3 * i - 1] =
                StoreDoubleUnchecked(ExtendedExp(-static_cast<long double>(FitState.Temperature[i]) / 100));
        }
        values[TranscendentalStores] = values[0];
        values[TranscendentalStores + 1] = values[1];
        for (std::size_t k = 0; k < std::size(sink);) {
            for (std::size_t j = 0; j < TranscendentalStores && k < std::size(sink); ++j, ++k)
                sink[k] =
                    StoreDoubleUnchecked(static_cast<long double>(values[j]) * values[j + 1] + values[j + 2]);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FitFloor);

} // namespace
