// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/ExtendedMath.h"
#include "base/FloatingPoint.h"
#include "engine/FitModel.h"
#include "engine/FitState.h"
#include "engine/FittedValues.h"
#include "engine/GaussSolve.h"
#include "engine/NormalEquations.h"

#include <benchmark/benchmark.h>

using namespace viscofit::base;
using namespace viscofit::engine;

namespace {

struct RowValues {
    double viscosity;
    double shearRate;
    double temperature;
};

// The window's 18 rows at 280, 285 and 290 °C.
constexpr RowValues DefaultRows[] = {
    {2.44, 100.0, 280.0},    {2.04, 600.0, 280.0},     {1.17, 3000.0, 280.0},   {0.612, 10000.0, 280.0},
    {0.31, 30000.0, 280.0},  {0.131, 100000.0, 280.0}, {2.08, 100.0, 285.0},    {1.8, 600.0, 285.0},
    {1.03, 3000.0, 285.0},   {0.541, 10000.0, 285.0},  {0.168, 60000.0, 285.0}, {0.115, 100000.0, 285.0},
    {1.64, 100.0, 290.0},    {1.61, 300.0, 290.0},     {1.36, 1000.0, 290.0},   {0.653, 6000.0, 290.0},
    {0.245, 30000.0, 290.0}, {0.105, 100000.0, 290.0},
};

// The record every benchmark fits, as the window keeps one.
FitStateRecord FitState;

// Rows past the 18th repeat the window's rows 3 °C warmer and a little less viscous.
void LoadRows(std::size_t count) {
    FitState.DataCount = static_cast<std::uint8_t>(count);
    for (std::size_t i = 1; i <= count; ++i) {
        const RowValues& row = DefaultRows[(i - 1) % std::size(DefaultRows)];
        const bool repeated = i > std::size(DefaultRows);
        FitState.Viscosity[i] = repeated ? row.viscosity * 0.93 : row.viscosity;
        FitState.ShearRate[i] = row.shearRate;
        FitState.Temperature[i] = repeated ? row.temperature + 3.0 : row.temperature;
    }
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

// The floor of a 40-row fit: its 80 logarithms and 40 exponentials on the x87 and as many
// multiply-adds rounded into doubles as the fit stores, nothing else.
void FitFloor(benchmark::State& state) {
    ResetFpEnvironment();
    LoadRows(40);
    constexpr std::size_t Stores = 40 * 10 + 40 * 6 + 30 * 40 + 40 * 4;
    static double sink[Stores];
    for (auto _ : state) {
        std::size_t next = 0;
        for (std::size_t i = 1; i <= 40; ++i) {
            sink[next++] = StoreDoubleUnchecked(ExtendedLn(FitState.Viscosity[i]));
            sink[next++] = StoreDoubleUnchecked(ExtendedLn(FitState.ShearRate[i]));
            sink[next++] =
                StoreDoubleUnchecked(ExtendedExp(-static_cast<long double>(FitState.Temperature[i]) / 100));
        }
        long double x = 1.0L;
        while (next < Stores) {
            x = x * 1.0000001L + sink[next % 120];
            sink[next++] = StoreDoubleUnchecked(x);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FitFloor);

} // namespace
