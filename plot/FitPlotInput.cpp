// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/FitPlotInput.h"

#include <utility>

namespace viscofit::plot {

using namespace viscofit::base;
using namespace viscofit::engine;

template <typename Rows>
PlotInput FitPlotInput(const FitRecordOf<Rows>& state, const FitQuality& quality, std::string title) {
    const PlotModel model{state.Fit.Intercept, state.Fit.Slope[1], state.Fit.Slope[2],
                          state.Fit.Slope[3],  state.Fit.Slope[4], state.Fit.Slope[5]};
    PlotInput input{
        std::move(title),
        {},
        {{"", model,
          quality.rSquared ? std::optional<double>(static_cast<double>(*quality.rSquared)) : std::nullopt,
          static_cast<double>(quality.maxAbsDifferencePercent)}}};
    for (std::size_t i = 1; i <= state.DataCount; ++i)
        input.points.push_back({state.ShearRate[i], state.Viscosity[i], state.Temperature[i]});
    return input;
}

ResidualInput FitResidualInput(const FitStateRecord& state, std::string title) {
    ResidualInput input{std::move(title), {}};
    for (std::size_t i = 1; i <= state.DataCount; ++i)
        input.points.push_back({state.ShearRate[i], state.Fit.DifferencePercent[i], state.Temperature[i]});
    return input;
}

template PlotInput FitPlotInput(const FitStateRecord&, const FitQuality&, std::string);
template PlotInput FitPlotInput(const GrowingFitRecord&, const FitQuality&, std::string);

} // namespace viscofit::plot
