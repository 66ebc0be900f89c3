// SPDX-License-Identifier: GPL-3.0-or-later
// The fit runs unchecked and reads the fault flags once, running again with a check at every
// store only when they show a fault. Whatever the data, FitState must end bit for bit as the
// run that checks every store leaves it, faults and all.

#include "tests/engine/FitFixture.h"

#include <cstring>
#include <optional>
#include <vector>

using namespace viscofit::base;
using namespace viscofit::engine;

namespace {

enum class Expected { Fitted, NotSolvable, Fault };

struct PathCase {
    const char* name;
    std::vector<RowValues> rows;
    Expected expected;
};

std::vector<RowValues> DefaultRows() {
    return {std::begin(DefaultRowValues), std::end(DefaultRowValues)};
}

std::vector<RowValues> WithRow(std::vector<RowValues> rows, std::size_t row, RowValues replacement) {
    rows[row - 1] = replacement;
    return rows;
}

// Forty rows: the window's rows and the same again 3 degrees warmer, a little less viscous.
std::vector<RowValues> FortyRows() {
    std::vector<RowValues> rows;
    for (std::size_t i = 0; i < 40; ++i) {
        const RowValues& row = DefaultRowValues[i % std::size(DefaultRowValues)];
        const bool again = i >= std::size(DefaultRowValues);
        rows.push_back({again ? row.viscosity * 0.93 : row.viscosity, row.shearRate,
                        again ? row.temperature + 3.0 : row.temperature});
    }
    return rows;
}

std::vector<RowValues> EveryShearRateOne() {
    std::vector<RowValues> rows = DefaultRows();
    for (RowValues& row : rows)
        row.shearRate = 1.0;
    return rows;
}

const PathCase pathCases[] = {
    {"the window's 18 rows", DefaultRows(), Expected::Fitted},
    {"40 rows", FortyRows(), Expected::Fitted},
    {"the first 8 rows", {DefaultRowValues, DefaultRowValues + 8}, Expected::Fitted},
    {"tiny viscosities, subnormal fitted values", WithRow(DefaultRows(), 3, {1e-300, 3000.0, 280.0}),
     Expected::Fitted},
    {"every shear rate 1: 0/0 in the solver", EveryShearRateOne(), Expected::NotSolvable},
    {"T squared overflows in row 2", WithRow(DefaultRows(), 2, {2.04, 600.0, 1e200}), Expected::Fault},
    {"a column sum overflows",
     WithRow(WithRow(DefaultRows(), 5, {0.31, 1e300, 280.0}), 6, {0.1, 1e300, 280.0}), Expected::Fitted},
    {"T squared sums overflow",
     WithRow(WithRow(DefaultRows(), 7, {2.08, 100.0, 1.2e154}), 8, {1.8, 600.0, 1.2e154}), Expected::Fault},
    {"a viscosity near the largest double", WithRow(DefaultRows(), 18, {1e300, 100000.0, 290.0}),
     Expected::Fitted},
};

struct Outcome {
    std::optional<bool> solved; // empty after a fault
    std::optional<FpFault> fault;
    std::vector<unsigned char> bytes; // FitState after the fit
};

// An earlier calculation's values everywhere, so that a field the fit must not reach shows it.
void FillWithAnEarlierCalculation() {
    std::memset(static_cast<void*>(&FitState.Design), 0x5A, sizeof FitState.Design);
    std::memset(static_cast<void*>(&FitState.FittedLog), 0x3C, sizeof FitState.FittedLog);
    std::memset(static_cast<void*>(&FitState.FittedViscosity), 0x3D, sizeof FitState.FittedViscosity);
    std::memset(static_cast<void*>(&FitState.Difference), 0x3E, sizeof FitState.Difference);
    std::memset(static_cast<void*>(&FitState.DifferencePercent), 0x3F, sizeof FitState.DifferencePercent);
    std::memset(static_cast<void*>(&FitState.Slope), 0x41, sizeof FitState.Slope);
    FitState.Intercept = 123.0;
    FitState.SlopeMeanSum = -7.0;
}

template <typename Field> void AppendBytes(std::vector<unsigned char>& bytes, const Field& field) {
    const auto* first = reinterpret_cast<const unsigned char*>(&field);
    bytes.insert(bytes.end(), first, first + sizeof field);
}

// The bytes of every field the fit writes, field by field: the padding between them holds
// whatever a copy of the record left there.
std::vector<unsigned char> FitFieldBytes() {
    const FitStateRecord& s = FitState;
    std::vector<unsigned char> bytes;
    AppendBytes(bytes, s.Design);
    AppendBytes(bytes, s.ColumnSum);
    AppendBytes(bytes, s.ColumnMean);
    AppendBytes(bytes, s.Normal);
    AppendBytes(bytes, s.NormalRhs);
    AppendBytes(bytes, s.PivotCount);
    AppendBytes(bytes, s.UnknownCount);
    AppendBytes(bytes, s.SolveOk);
    AppendBytes(bytes, s.Slope);
    AppendBytes(bytes, s.SlopeMeanSum);
    AppendBytes(bytes, s.Intercept);
    AppendBytes(bytes, s.FittedLog);
    AppendBytes(bytes, s.FittedViscosity);
    AppendBytes(bytes, s.Difference);
    AppendBytes(bytes, s.DifferencePercent);
    return bytes;
}

template <typename Fit> Outcome FitCase(const PathCase& c, Fit fit) {
    FitState = FitStateRecord{};
    ResetFpEnvironment();
    FillWithAnEarlierCalculation();
    FitState.DataCount = static_cast<std::uint8_t>(c.rows.size());
    for (std::size_t i = 1; i <= c.rows.size(); ++i) {
        FitState.Viscosity[i] = c.rows[i - 1].viscosity;
        FitState.ShearRate[i] = c.rows[i - 1].shearRate;
        FitState.Temperature[i] = c.rows[i - 1].temperature;
    }
    Outcome outcome;
    try {
        outcome.solved = fit();
    } catch (const FloatingPointError& error) {
        outcome.fault = error.fault();
    }
    outcome.bytes = FitFieldBytes();
    return outcome;
}

TEST_F(FitStateTest, FitEndsBitForBitAsCheckingEveryStore) {
    for (const PathCase& c : pathCases) {
        const Outcome checked = FitCase(c, FitModelCheckingEveryStore);
        const Outcome fitted = FitCase(c, FitModel);
        EXPECT_EQ(fitted.solved, checked.solved) << c.name;
        EXPECT_EQ(fitted.fault, checked.fault) << c.name;
        EXPECT_TRUE(fitted.bytes == checked.bytes) << c.name;
        EXPECT_EQ(PendingFpFaultBits(), 0u) << c.name;
        switch (c.expected) {
        case Expected::Fitted:
            EXPECT_EQ(fitted.solved, std::optional<bool>(true)) << c.name;
            break;
        case Expected::NotSolvable:
            EXPECT_EQ(fitted.solved, std::optional<bool>(false)) << c.name;
            break;
        case Expected::Fault:
            EXPECT_TRUE(fitted.fault.has_value()) << c.name;
            break;
        }
    }
}

} // namespace
