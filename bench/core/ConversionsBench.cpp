// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/NumberConversions.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace viscofit::report;

namespace {

// Times one number parse and two number formats, each on a single fixed value, so that a result is
// the cost of one conversion.
void BM_ParseReal(benchmark::State& state) {
    const std::string text = "1234.5678";
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseReal(text, '.'));
}
BENCHMARK(BM_ParseReal);

void BM_FormatFixed(benchmark::State& state) {
    double value = 1234.5678;
    for (auto _ : state) {
        // The compiler must take value as changed here, so it cannot format it once and reuse the
        // text.
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(FormatFixed(value, 12, 4, '.'));
    }
}
BENCHMARK(BM_FormatFixed);

void BM_FormatGeneral(benchmark::State& state) {
    double value = 1.0 / 3.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(FormatGeneral(value, '.'));
    }
}
BENCHMARK(BM_FormatGeneral);

} // namespace
