// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/LeastSquaresSolve.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/LevenbergMarquardt>

#include <cmath>

namespace viscofit::models {

namespace {

using Extended = long double;
using Vector = Eigen::Matrix<Extended, Eigen::Dynamic, 1>;
using Matrix = Eigen::Matrix<Extended, Eigen::Dynamic, Eigen::Dynamic>;

// The sum of squares hardly changes along the directions the data fix least, so the solver
// stops only when a step changes it by about the extended format's rounding (1e-19): the
// parameters then settle as far as the sum of squares can tell them apart.
constexpr Extended Tolerance = 1e-18L;
// A pivot smaller than this share of the largest counts as zero. It lies far above the extended
// format's rounding, so that noise is not taken for information about a parameter.
constexpr Extended RankThreshold = 1e-10L;

// The residuals √w·(ln η − ln η model) and their Jacobian, as Eigen's solver asks for them.
class LogResiduals : public Eigen::DenseFunctor<Extended> {
public:
    // The solver sees one input per coordinate and one residual per row. Values and slopes have an
    // entry for every model parameter, but the gradient only one per coordinate, so the two sizes
    // can differ.
    LogResiduals(const fit::Model& model, const fit::FitData& data, const fit::SolverCoordinates& coordinates)
        : DenseFunctor(static_cast<int>(coordinates.Count()), static_cast<int>(data.rows.size())),
          model_(model), data_(data), coordinates_(coordinates), values_(model.Parameters().size()),
          slopes_(values_.size()), gradient_(coordinates.Count()) {
        for (const fit::FitRow& row : data.rows)
            rootWeights_.push_back(std::sqrt(row.weight));
    }

    int operator()(const InputType& z, ValueType& residuals) const {
        SetValues(z);
        for (std::size_t i = 0; i < data_.rows.size(); ++i) {
            const fit::FitRow& row = data_.rows[i];
            // The root of the weight goes in because the solver squares the residual: weight 4 and
            // a difference of 0.1 give 0.2, whose square 0.04 is 4 times 0.01.
            residuals[static_cast<Eigen::Index>(i)] =
                rootWeights_[i] *
                (row.logViscosity - model_.LogViscosity(values_, row.logShearRate, row.kelvin));
        }
        // Eigen takes a negative return as a request to stop, so zero lets the solve go on.
        return 0;
    }

    int df(const InputType& z, JacobianType& jacobian) const {
        // The values are set again from z, so the Jacobian does not depend on which point was
        // evaluated last.
        SetValues(z);
        Fill(jacobian);
        return 0;
    }

    // The Jacobian at the values last set.
    void Fill(JacobianType& jacobian) const {
        const auto columns = static_cast<Eigen::Index>(coordinates_.Count());
        for (std::size_t i = 0; i < data_.rows.size(); ++i) {
            const fit::FitRow& row = data_.rows[i];
            model_.Slopes(values_, row.logShearRate, row.kelvin, slopes_);
            // The model's slopes are per parameter; this turns them into derivatives by the
            // solver's coordinates, at the same values.
            coordinates_.Gradient(slopes_, values_, gradient_);
            for (Eigen::Index j = 0; j < columns; ++j)
                jacobian(static_cast<Eigen::Index>(i), j) =
                    -(rootWeights_[i] * gradient_[static_cast<std::size_t>(j)]);
        }
    }

    void SetValues(const InputType& z) const {
        coordinates_.ToValues(std::span<const Extended>(z.data(), static_cast<std::size_t>(z.size())),
                              values_);
    }
    // Takes parameter values as they are, without the conversion from coordinates, for a caller
    // that already has a result.
    void SetValues(std::span<const Extended> values) const { values_.assign(values.begin(), values.end()); }
    const std::vector<Extended>& Values() const { return values_; }

private:
    // These are references, so the model, data and coordinates must outlive the functor.
    const fit::Model& model_;
    const fit::FitData& data_;
    const fit::SolverCoordinates& coordinates_;
    std::vector<Extended> rootWeights_;
    // Scratch of every evaluation, which Eigen makes through a const functor.
    mutable std::vector<Extended> values_;
    // Has to stay declared after values_, whose size its initializer reads.
    mutable std::vector<Extended> slopes_;
    mutable std::vector<Extended> gradient_;
};

} // namespace

SolveResult SolveLeastSquares(const fit::Model& model, const fit::FitData& data,
                              const fit::SolverCoordinates& coordinates, std::span<const long double> start,
                              std::size_t evaluationLimit) {
    LogResiduals residuals(model, data, coordinates);
    Eigen::LevenbergMarquardt<LogResiduals> solver(residuals);
    solver.setFtol(Tolerance);
    solver.setXtol(Tolerance);
    solver.setMaxfev(static_cast<Eigen::Index>(evaluationLimit));

    // The start is given as parameter values, while the solver moves in coordinates and overwrites
    // z with its result.
    const std::vector<Extended> first = coordinates.CoordinatesOf(start);
    Vector z(static_cast<Eigen::Index>(first.size()));
    for (Eigen::Index j = 0; j < z.size(); ++j)
        z[j] = first[static_cast<std::size_t>(j)];
    solver.minimize(z);

    // The last evaluation may have been a trial step that the solver rejected, so the scratch
    // values are set again from the final z before they are read.
    residuals.SetValues(z);
    SolveResult result;
    result.values = residuals.Values();
    // Running into the evaluation limit is not a success, and a success also counts only when
    // every coordinate is finite.
    result.converged = solver.info() == Eigen::Success && z.allFinite();
    result.evaluations = static_cast<std::size_t>(solver.nfev());
    return result;
}

std::optional<fit::Matrix> UnscaledCovariance(const fit::Model& model, const fit::FitData& data,
                                              const fit::SolverCoordinates& coordinates,
                                              std::span<const long double> values) {
    const auto columns = static_cast<Eigen::Index>(coordinates.Count());
    LogResiduals residuals(model, data, coordinates);
    residuals.SetValues(values);
    Matrix jacobian(static_cast<Eigen::Index>(data.rows.size()), columns);
    residuals.Fill(jacobian);

    // (JᵀJ)⁻¹ = P·R⁻¹·R⁻ᵀ·Pᵀ from J·P = Q·R, without squaring J's condition number.
    Eigen::ColPivHouseholderQR<Matrix> qr(jacobian.rows(), columns);
    qr.setThreshold(RankThreshold);
    qr.compute(jacobian);
    // This must come before R is cut out: with fewer rows than columns the rank is also too low,
    // and R would have no square block of that size.
    if (qr.rank() < columns)
        return std::nullopt;
    const Matrix r = qr.matrixR().topLeftCorner(columns, columns).triangularView<Eigen::Upper>();
    const Matrix rInverse = r.triangularView<Eigen::Upper>().solve(Matrix::Identity(columns, columns));
    const auto& permutation = qr.colsPermutation().indices();
    fit::Matrix covariance(coordinates.Count(), std::vector<Extended>(coordinates.Count()));
    for (Eigen::Index i = 0; i < columns; ++i) {
        // Column i of J·P is column permutation[i] of J, so results go back to the coordinates'
        // own order. With indices 2, 0, 1, the entry for pivoted columns 0 and 1 lands at 2 and 0.
        const auto pi = static_cast<std::size_t>(permutation[i]);
        covariance[pi][pi] = rInverse.row(i).squaredNorm();
        for (Eigen::Index j = 0; j < i; ++j) {
            const auto pj = static_cast<std::size_t>(permutation[j]);
            // An entry of R⁻¹·R⁻ᵀ is the dot product of two rows of R⁻¹. The matrix is symmetric,
            // so j < i is enough to fill both halves.
            covariance[pi][pj] = covariance[pj][pi] = rInverse.row(i).dot(rInverse.row(j));
        }
    }
    return covariance;
}

} // namespace viscofit::models
