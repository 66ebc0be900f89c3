// SPDX-License-Identifier: GPL-3.0-or-later
// The solver's coordinates: every coordinate, however far out, is a value inside the bounds; a value
// comes back from its coordinate; and the slope in the coordinate is the model's slope times the
// value's change with the coordinate.

#include "fit/Coordinate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace viscofit::fit {
namespace {

struct CoordinateCase {
    const char* name;
    Scale scale;
    Bounds bounds;
    long double value;
};

const CoordinateCase Cases[] = {
    {"Free", Scale::Linear, {}, -3.5L},
    {"AboveFloor", Scale::Linear, {2.0L, std::nullopt}, 2.75L},
    {"BelowCeiling", Scale::Linear, {std::nullopt, 10.0L}, 9.25L},
    {"Between", Scale::Linear, {0.0L, 1.0L}, 0.252L},
    {"LogarithmicPositive", Scale::Logarithmic, {0.0L, std::nullopt}, 4.76e10L},
    {"LogarithmicBetween", Scale::Logarithmic, {1.0L, 1e6L}, 30800.0L},
};

class CoordinateTest : public ::testing::TestWithParam<CoordinateCase> {};

TEST_P(CoordinateTest, FarCoordinatesStayInsideTheBounds) {
    const CoordinateCase& c = GetParam();
    const Coordinate coordinate(c.scale, c.bounds);
    for (const long double z : {-40.0L, -5.0L, 0.0L, 5.0L, 40.0L}) {
        const long double value = coordinate.Value(z);
        EXPECT_TRUE(std::isfinite(value)) << z;
        EXPECT_GE(value, c.bounds.floor.value_or(-HUGE_VALL)) << z;
        EXPECT_LE(value, c.bounds.ceiling.value_or(HUGE_VALL)) << z;
        EXPECT_TRUE(c.scale == Scale::Linear || value > 0.0L) << z;
    }
}

TEST_P(CoordinateTest, AValueComesBackFromItsCoordinate) {
    const CoordinateCase& c = GetParam();
    const Coordinate coordinate(c.scale, c.bounds);
    EXPECT_NEAR(static_cast<double>(coordinate.Value(coordinate.CoordinateOf(c.value)) / c.value), 1.0,
                1e-15);
}

// The model here is ln η = θ² on a linear scale, ln η = (ln θ)² on a logarithmic one.
TEST_P(CoordinateTest, SlopesFollowTheChainRule) {
    const CoordinateCase& c = GetParam();
    const Coordinate coordinate(c.scale, c.bounds);
    const auto model = [&](long double value) {
        const long double x = c.scale == Scale::Linear ? value : std::log(value);
        return x * x;
    };
    const long double modelSlope = 2.0L * (c.scale == Scale::Linear ? c.value : std::log(c.value));
    const long double z = coordinate.CoordinateOf(c.value);
    const long double step = 1e-6L;
    const long double numeric =
        (model(coordinate.Value(z + step)) - model(coordinate.Value(z - step))) / (2.0L * step);
    EXPECT_NEAR(static_cast<double>(coordinate.Slope(modelSlope, c.value) / numeric), 1.0, 1e-8);
    const long double perCoordinate =
        (coordinate.Value(z + step) - coordinate.Value(z - step)) / (2.0L * step);
    EXPECT_NEAR(static_cast<double>(coordinate.ValuePerCoordinate(c.value) / perCoordinate), 1.0, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CoordinateTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<CoordinateCase>& c) {
                             return std::string(c.param.name);
                         });

} // namespace
} // namespace viscofit::fit
