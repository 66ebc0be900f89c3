// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CentredDesign.h"

namespace viscofit::engine {

namespace {

// The sums of the weighted products of centred column r with columns first..first+N-1, side by
// side over the rows: each sum takes its rows in order, so the sums overlap instead of waiting on
// each other.
template <std::size_t N, typename Rows>
void SumCrossProducts(const FitRecordOf<Rows>& state, std::size_t rows, CentredDesign& centred, std::size_t r,
                      std::size_t first) {
    const auto& design = state.Fit.Design;
    long double sums[N] = {};
    for (std::size_t i = 1; i <= rows; ++i) {
        const long double centredR = WeightOf(state, i) * (design[i][r + 1] - centred.mean[r]);
        for (std::size_t k = 0; k < N; ++k)
            sums[k] += centredR * (design[i][first + k + 1] - centred.mean[first + k]);
    }
    for (std::size_t k = 0; k < N; ++k) {
        centred.cross[r][first + k] = sums[k];
        centred.cross[first + k][r] = sums[k];
    }
}

} // namespace

template <typename Rows> CentredDesign CentreDesign(const FitRecordOf<Rows>& state, std::size_t rows) {
    constexpr std::size_t Slopes = PositiveDefiniteFactor::Order;
    const auto& design = state.Fit.Design;
    const long double total = TotalWeight(state, rows);
    CentredDesign centred;
    // Each sum is kept in a register over the rows: a sum that goes through memory at every row
    // waits on its own store each time. Two fit the registers side by side; three do not. The
    // matrix is symmetric, so each pair is summed once.
    for (std::size_t r = 0; r < Slopes; ++r) {
        long double sum = 0;
        for (std::size_t i = 1; i <= rows; ++i)
            sum += WeightOf(state, i) * design[i][r + 1];
        centred.mean[r] = sum / total;
    }
    for (std::size_t r = 0; r < Slopes; ++r) {
        for (std::size_t c = r; c < Slopes; c += 2) {
            if (c + 1 < Slopes)
                SumCrossProducts<2>(state, rows, centred, r, c);
            else
                SumCrossProducts<1>(state, rows, centred, r, c);
        }
    }
    return centred;
}

template CentredDesign CentreDesign(const FitStateRecord&, std::size_t);
template CentredDesign CentreDesign(const GrowingFitRecord&, std::size_t);

} // namespace viscofit::engine
