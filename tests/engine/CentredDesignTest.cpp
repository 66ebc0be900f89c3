// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CentredDesign.h"
#include "engine/NormalEquations.h"
#include "tests/engine/FitFixture.h"

#include <cstring>

using namespace viscofit::engine;

namespace {

using CentredDesignTest = FitStateTest;

// Compares CentreDesign with RowAtATime, a plain reference form, on several sets of rows and
// demands equal bits, not just close values, because another order of summing can round
// differently. Both read the same design matrix from one record. SameBits looks at 10 bytes, the
// size of an x87 extended value; the rest of a long double there is padding with no fixed content.
bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// The centred matrix made a row at a time, every sum in memory: the form whose bits the
// figures were first written with.
CentredDesign RowAtATime(const FitStateRecord& state, std::size_t rows) {
    constexpr std::size_t Slopes = PositiveDefiniteFactor::Order;
    CentredDesign centred;
    for (std::size_t r = 0; r < Slopes; ++r) {
        // Design counts rows and columns from 1, while mean and cross count from 0, hence r + 1.
        for (std::size_t i = 1; i <= rows; ++i)
            centred.mean[r] += state.Fit.Design[i][r + 1];
        centred.mean[r] /= static_cast<long double>(rows);
    }
    // Needs the finished means, so it cannot be merged with the loop above.
    for (std::size_t i = 1; i <= rows; ++i) {
        PositiveDefiniteFactor::Vector deviation{};
        for (std::size_t r = 0; r < Slopes; ++r)
            deviation[r] = state.Fit.Design[i][r + 1] - centred.mean[r];
        for (std::size_t r = 0; r < Slopes; ++r)
            for (std::size_t c = 0; c < Slopes; ++c)
                centred.cross[r][c] += deviation[r] * deviation[c];
    }
    return centred;
}

TEST_F(CentredDesignTest, GivesTheBitsOfTheRowAtATimeForm) {
    for (const NamedRows& c : RowSetsForBitComparisons()) {
        FitStateRecord state;
        LoadRowsInto(state, c.rows);
        // Has to come first: it fills the Design matrix that both forms read.
        BuildNormalEquations(state);
        const CentredDesign centred = CentreDesign(state, c.rows.size());
        const CentredDesign expected = RowAtATime(state, c.rows.size());
        for (std::size_t r = 0; r < PositiveDefiniteFactor::Order; ++r) {
            EXPECT_TRUE(SameBits(centred.mean[r], expected.mean[r])) << c.name << ", mean " << r;
            for (std::size_t col = 0; col < PositiveDefiniteFactor::Order; ++col)
                EXPECT_TRUE(SameBits(centred.cross[r][col], expected.cross[r][col]))
                    << c.name << ", entry " << r << ", " << col;
        }
    }
}

} // namespace
