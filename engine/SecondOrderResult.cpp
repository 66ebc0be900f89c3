// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SecondOrderResult.h"

#include "base/ExtendedMath.h"
#include "engine/CentredDesign.h"
#include "engine/PositiveDefinite.h"
#include "fit/ParameterFigures.h"
#include "fit/SolverCoordinates.h"

#include <cmath>

namespace viscofit::engine {

using namespace viscofit::base;

namespace {

using Extended = long double;
using Vector = PositiveDefiniteFactor::Vector;
constexpr std::size_t Slopes = PositiveDefiniteFactor::Order;

template <typename Rows> Extended ModelLog(const FitRecordOf<Rows>& state, std::size_t row) {
    Extended sum = state.Fit.Intercept;
    for (std::size_t r = 1; r <= Slopes; ++r)
        sum += Extended{state.Fit.Slope[r]} * Extended{state.Fit.Design[row][r]};
    return sum;
}

// The model's curve as the plots have always drawn it, in doubles.
struct Curve {
    double a0, a1, a11, a2, a22, a12;
    long double operator()(double shearRate, double t) const {
        const auto l = static_cast<double>(ExtendedLn(shearRate));
        return a0 + a1 * l + a11 * l * l + a2 * t + a22 * t * t + a12 * t * l;
    }
};

template <typename Rows> void SetRows(const FitRecordOf<Rows>& state, fit::FitResult& result) {
    const std::size_t n = state.DataCount;
    std::vector<fit::RowFit> rows;
    rows.reserve(n);
    for (std::size_t i = 1; i <= n; ++i) {
        const Extended modelLog = ModelLog(state, i);
        const long double weight = WeightOf(state, i);
        result.measurements.push_back(
            {state.Viscosity[i], state.ShearRate[i], state.Temperature[i], static_cast<double>(weight)});
        result.fittedLogViscosity.push_back(modelLog);
        result.differencePercent.push_back(state.Fit.DifferencePercent[i]);
        rows.push_back({state.Fit.Design[i][6], modelLog, state.Fit.DifferencePercent[i], weight});
    }
    fit::GoodnessOfFit& q = result.quality = fit::MeasureGoodnessOfFit(rows, CoefficientCount);
    // The second-order AICc has always been taken of the sum of squares made again from the
    // residual standard error, s²·(n − 6); its last printed digit would move now and then (once in
    // 200,000 data sets) if it were taken of the sum itself.
    q.aicc = fit::CorrectedAkaike(q.residualStandardError * q.residualStandardError *
                                      static_cast<Extended>(q.degreesOfFreedom),
                                  q.fittedRows, CoefficientCount);
}

// (XᵀWX)⁻¹ of the design with its column of ones, from the centred system: A0 = mean ln η −
// Σ slope·mean, and the mean of ln η is uncorrelated with the slopes of the centred system, so
// Var(A0) = s²·(1/Σw + x̄ᵀC⁻¹x̄), Cov(A0, slopes) = −s²·C⁻¹x̄ and Cov(slopes) = s²·C⁻¹, where the
// means are weighted and Σw is n for rows that weigh 1.
fit::Matrix UnscaledCovariance(const PositiveDefiniteFactor& factor,
                               const PositiveDefiniteFactor::Matrix& inverse, const Vector& mean,
                               Extended totalWeight) {
    fit::Matrix unscaled(CoefficientCount, std::vector<Extended>(CoefficientCount));
    unscaled[0][0] = 1.0L / totalWeight + factor.InverseQuadraticForm(mean);
    for (std::size_t r = 0; r < Slopes; ++r) {
        Extended product = 0.0L;
        for (std::size_t c = 0; c < Slopes; ++c) {
            product += inverse[r][c] * mean[c];
            unscaled[r + 1][c + 1] = inverse[r][c];
        }
        unscaled[0][r + 1] = unscaled[r + 1][0] = -product;
        // The diagonal as a sum of squares, which cannot cancel.
        Vector unit{};
        unit[r] = 1.0L;
        unscaled[r + 1][r + 1] = factor.InverseQuadraticForm(unit);
    }
    return unscaled;
}

} // namespace

template <typename Rows> SecondOrderFit SecondOrderResult(const FitRecordOf<Rows>& state) {
    SecondOrderFit fit;
    fit::FitResult& result = fit.result;
    result.model = "second-order";
    result.pascalSecondsPerUnit = fit::PascalSecondsPerGramForceSecondPerSquareCentimetre;
    const FitOutputsOf<Rows>& outputs = state.Fit;
    const double coefficients[CoefficientCount] = {outputs.Intercept, outputs.Slope[1], outputs.Slope[2],
                                                   outputs.Slope[3],  outputs.Slope[4], outputs.Slope[5]};
    for (std::size_t k = 0; k < CoefficientCount; ++k)
        result.parameters.push_back({CoefficientNames[k], "", coefficients[k], true, {}, {}, {}});
    result.logViscosity = Curve{coefficients[0], coefficients[1], coefficients[2],
                                coefficients[3], coefficients[4], coefficients[5]};
    SetRows(state, result);

    const CentredDesign centred = CentreDesign(state, state.DataCount);
    const auto factor = PositiveDefiniteFactor::Factor(centred.cross);
    if (!factor)
        return fit;
    const PositiveDefiniteFactor::Matrix inverse = factor->Inverse();
    fit.conditionNumber = OneNorm(centred.cross) * OneNorm(inverse);
    const fit::Scale scales[CoefficientCount] = {};
    const fit::Bounds bounds[CoefficientCount] = {};
    const std::optional<Extended> fixed[CoefficientCount] = {};
    fit::SetParameterFigures(
        fit::SolverCoordinates(scales, bounds, fixed),
        UnscaledCovariance(*factor, inverse, centred.mean, TotalWeight(state, state.DataCount)), result);
    return fit;
}

template SecondOrderFit SecondOrderResult(const FitStateRecord&);
template SecondOrderFit SecondOrderResult(const GrowingFitRecord&);

} // namespace viscofit::engine
