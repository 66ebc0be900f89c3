// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/FloatingPoint.h"
#include "engine/FitModel.h"
#include "engine/FitState.h"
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

// The fit reading the fault flags after every store, as it runs again when a fault is flagged:
// what the whole fit would cost if it ran so from the start.
void FitCheckingEveryStore(benchmark::State& state) {
    ResetFpEnvironment();
    LoadRows(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        FitModelCheckingEveryStore(FitState);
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

} // namespace
