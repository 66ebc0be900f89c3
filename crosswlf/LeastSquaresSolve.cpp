// SPDX-License-Identifier: GPL-3.0-or-later
#include "crosswlf/LeastSquaresSolve.h"

#include <Eigen/Dense>
#include <unsupported/Eigen/LevenbergMarquardt>

#include <cmath>

namespace viscofit::crosswlf {

namespace {

using Extended = long double;
using Vector = Eigen::Matrix<Extended, Eigen::Dynamic, 1>;
using Matrix = Eigen::Matrix<Extended, Eigen::Dynamic, Eigen::Dynamic>;

// The sum of squares hardly changes along the directions the data fix least, so the solver
// stops only when a step changes it by about the extended format's rounding (1e-19): the
// parameters then settle as far as the sum of squares can tell them apart.
constexpr Extended Tolerance = 1e-18L;
// Relative to the largest pivot of the QR factorisation: with a largest pivot of 100, a column
// whose pivot is 1e-8 or less counts as dependent on the others.
constexpr Extended RankThreshold = 1e-10L;

// z holds Count() values, four when A2 is fixed, while the array has five slots. The slot left
// over stays 0, and ToParameters does not read it when A2 is fixed.
CoordinateVector ToArray(const Vector& z) {
    CoordinateVector values{};
    for (Eigen::Index j = 0; j < z.size(); ++j)
        values[static_cast<std::size_t>(j)] = z[j];
    return values;
}

// The residuals ln η − ln η model and their Jacobian, as Eigen's solver asks for them.
class LogResiduals : public Eigen::DenseFunctor<Extended> {
public:
    LogResiduals(const DataPoints& data, const SolverCoordinates& coordinates)
        : DenseFunctor(static_cast<int>(coordinates.Count()), static_cast<int>(data.points.size())),
          data_(data), coordinates_(coordinates) {}

    int operator()(const InputType& z, ValueType& residuals) const {
        const CrossWlfParameters p = coordinates_.ToParameters(ToArray(z));
        for (std::size_t i = 0; i < data_.points.size(); ++i) {
            const DataPoint& point = data_.points[i];
            residuals[static_cast<Eigen::Index>(i)] =
                point.logViscosity - CrossWlfLogViscosity(p, point.shearRate, point.temperature);
        }
        return 0;
    }

    int df(const InputType& z, JacobianType& jacobian) const {
        Fill(coordinates_.ToParameters(ToArray(z)), jacobian);
        return 0;
    }

    // Takes parameters instead of coordinates so that InverseNormalDiagonal can call it at a given
    // p. The minus sign is there because the residual subtracts the model; it cancels in JᵀJ but
    // sets the direction of the solver's steps.
    void Fill(const CrossWlfParameters& p, JacobianType& jacobian) const {
        const auto columns = static_cast<Eigen::Index>(coordinates_.Count());
        for (std::size_t i = 0; i < data_.points.size(); ++i) {
            const CoordinateVector gradient = coordinates_.LogViscosityGradient(p, data_.points[i]);
            for (Eigen::Index j = 0; j < columns; ++j)
                jacobian(static_cast<Eigen::Index>(i), j) = -gradient[static_cast<std::size_t>(j)];
        }
    }

private:
    const DataPoints& data_;
    const SolverCoordinates& coordinates_;
};

} // namespace

SolveResult SolveLeastSquares(const DataPoints& data, const SolverCoordinates& coordinates,
                              const CrossWlfParameters& start, std::size_t evaluationLimit) {
    LogResiduals residuals(data, coordinates);
    Eigen::LevenbergMarquardt<LogResiduals> solver(residuals);
    solver.setFtol(Tolerance);
    solver.setXtol(Tolerance);
    solver.setMaxfev(static_cast<Eigen::Index>(evaluationLimit));

    const CoordinateVector first = coordinates.FromParameters(start);
    Vector z(static_cast<Eigen::Index>(coordinates.Count()));
    for (Eigen::Index j = 0; j < z.size(); ++j)
        z[j] = first[static_cast<std::size_t>(j)];
    solver.minimize(z);

    SolveResult result;
    result.parameters = coordinates.ToParameters(ToArray(z));
    // Running out of evaluations leaves converged false, but parameters still holds the last point
    // reached, so a caller has to look at the flag first. The finite test keeps an infinite or NaN
    // coordinate from passing as a result.
    result.converged = solver.info() == Eigen::Success && z.allFinite();
    result.evaluations = static_cast<std::size_t>(solver.nfev());
    return result;
}

std::optional<CoordinateVector> InverseNormalDiagonal(const DataPoints& data,
                                                      const SolverCoordinates& coordinates,
                                                      const CrossWlfParameters& p) {
    const auto columns = static_cast<Eigen::Index>(coordinates.Count());
    LogResiduals residuals(data, coordinates);
    Matrix jacobian(static_cast<Eigen::Index>(data.points.size()), columns);
    residuals.Fill(p, jacobian);

    // (JᵀJ)⁻¹ = P·R⁻¹·R⁻ᵀ·Pᵀ from J·P = Q·R, without squaring J's condition number.
    Eigen::ColPivHouseholderQR<Matrix> qr(jacobian.rows(), columns);
    qr.setThreshold(RankThreshold);
    qr.compute(jacobian);
    // With fewer rows than columns the rank falls short as well, so the square corner of R taken
    // below always exists.
    if (qr.rank() < columns)
        return std::nullopt;
    // matrixR also stores the Householder vectors below the diagonal; the upper view drops them.
    const Matrix r = qr.matrixR().topLeftCorner(columns, columns).triangularView<Eigen::Upper>();
    const Matrix rInverse = r.triangularView<Eigen::Upper>().solve(Matrix::Identity(columns, columns));
    CoordinateVector diagonal{};
    // Row j of R⁻¹ belongs to the column that pivoting moved to place j, so its squared length
    // goes back to that column's own slot. If indices()[0] is 2, row 0 gives the figure for ln D1.
    // With a fixed A2 the fifth slot stays 0.
    for (Eigen::Index j = 0; j < columns; ++j)
        diagonal[static_cast<std::size_t>(qr.colsPermutation().indices()[j])] = rInverse.row(j).squaredNorm();
    return diagonal;
}

} // namespace viscofit::crosswlf
