// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CentredDesign.h"

namespace viscofit::engine {

template <typename Rows> CentredDesign CentreDesign(const FitRecordOf<Rows>& state, std::size_t rows) {
    constexpr std::size_t Slopes = PositiveDefiniteFactor::Order;
    const auto& design = state.Fit.Design;
    CentredDesign centred;
    // Each sum is kept in a register over the rows: a sum that goes through memory at every row
    // waits on its own store each time. The matrix is symmetric, so each pair is summed once.
    for (std::size_t r = 0; r < Slopes; ++r) {
        long double sum = 0;
        for (std::size_t i = 1; i <= rows; ++i)
            sum += design[i][r + 1];
        centred.mean[r] = sum / static_cast<long double>(rows);
    }
    for (std::size_t r = 0; r < Slopes; ++r) {
        for (std::size_t c = r; c < Slopes; ++c) {
            long double sum = 0;
            for (std::size_t i = 1; i <= rows; ++i)
                sum += (design[i][r + 1] - centred.mean[r]) * (design[i][c + 1] - centred.mean[c]);
            centred.cross[r][c] = sum;
            centred.cross[c][r] = sum;
        }
    }
    return centred;
}

template CentredDesign CentreDesign(const FitStateRecord&, std::size_t);
template CentredDesign CentreDesign(const GrowingFitRecord&, std::size_t);

} // namespace viscofit::engine
