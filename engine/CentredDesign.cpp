// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/CentredDesign.h"

namespace viscofit::engine {

template <typename Rows> CentredDesign CentreDesign(const FitRecordOf<Rows>& state, std::size_t rows) {
    constexpr std::size_t Slopes = PositiveDefiniteFactor::Order;
    CentredDesign centred;
    for (std::size_t r = 0; r < Slopes; ++r) {
        for (std::size_t i = 1; i <= rows; ++i)
            centred.mean[r] += state.Fit.Design[i][r + 1];
        centred.mean[r] /= static_cast<long double>(rows);
    }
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

template CentredDesign CentreDesign(const FitStateRecord&, std::size_t);
template CentredDesign CentreDesign(const GrowingFitRecord&, std::size_t);

} // namespace viscofit::engine
