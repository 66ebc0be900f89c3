// SPDX-License-Identifier: GPL-3.0-or-later
// A model that is not the program's, made in this one file and fitted by the shared solver: a power
// law, η = K·γ̇^(n−1), under an Arrhenius shift, ln aT = E·(1/T − 1/Tref), and under the program's
// WLF shift. Each piece knows nothing of the other.

#include "fit/Model.h"
#include "models/ModelFit.h"
#include "models/WlfShift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <variant>

namespace viscofit::models {
namespace {

using Extended = long double;

// ln η = ln aT + ln K + (n − 1)·(ln aT + ln γ̇).
class PowerLaw : public fit::ShearLaw {
public:
    // N and K index the values, the slopes and Definitions alike, so this order must match the
    // order of the definitions.
    enum Parameter : std::size_t { N, K };

    std::span<const fit::ParameterDefinition> Parameters() const override { return Definitions; }
    long double LogViscosity(std::span<const Extended> v, Extended logShift,
                             Extended logShearRate) const override {
        return std::log(v[K]) + v[N] * logShift + (v[N] - 1.0L) * logShearRate;
    }
    long double Slopes(std::span<const Extended> v, Extended logShift, Extended logShearRate,
                       std::span<Extended> slopes) const override {
        slopes[N] = logShift + logShearRate;
        // K is on a logarithmic scale, so its slope is taken per unit of ln K and is 1, not 1/K.
        slopes[K] = 1.0L;
        // The return value is the slope of ln η over ln aT, the factor by which a shift law scales
        // its own slopes.
        return v[N];
    }
    // n from the mean slope of ln η over ln γ̇; the level ln K/n + ln aT, which moves with ln aT.
    std::vector<Extended> Start(const fit::StartView& view) const override {
        // Sums are kept per temperature group, because the shift moves a group's level but not its
        // slope. Each group must have rows at two or more shear rates, or the divisions by count
        // and squares below have no meaning.
        const std::size_t groups = view.data.groupKelvin.size();
        std::vector<Extended> count(groups), meanRate(groups), meanLog(groups), cross(groups),
            squares(groups);
        for (const fit::FitRow& row : view.data.rows) {
            count[row.group] += 1.0L;
            meanRate[row.group] += row.logShearRate;
            meanLog[row.group] += row.logViscosity;
        }
        for (std::size_t g = 0; g < groups; ++g) {
            meanRate[g] /= count[g];
            meanLog[g] /= count[g];
        }
        for (const fit::FitRow& row : view.data.rows) {
            cross[row.group] +=
                (row.logShearRate - meanRate[row.group]) * (row.logViscosity - meanLog[row.group]);
            squares[row.group] +=
                (row.logShearRate - meanRate[row.group]) * (row.logShearRate - meanRate[row.group]);
        }
        Extended slope = 0.0L;
        for (std::size_t g = 0; g < groups; ++g)
            slope += cross[g] / squares[g] / static_cast<Extended>(groups);
        // A held n is left alone. The clamp keeps the start off the bounds 0 and 1, and off zero
        // for the division by n below: data made with n = 0.35 have slope −0.65 and start at 0.35,
        // while a slope of −1.2 would give −0.2 and start at 0.05.
        if (!view.fixed[N])
            view.values[N] = std::clamp(1.0L + slope, 0.05L, 0.95L);
        std::vector<Extended> levels;
        // A group's mean is ln K + n·ln aT + (n − 1)·mean ln γ̇, so taking off the last term and
        // dividing by n leaves the level. With n = 0.35 and K = 2e4 it is 9.90/0.35 = 28.3 where
        // ln aT is 0.
        for (std::size_t g = 0; g < groups; ++g)
            levels.push_back((meanLog[g] - (view.values[N] - 1.0L) * meanRate[g]) / view.values[N]);
        return levels;
    }
    // Undoes the division in Start: the level where ln aT is 0 is ln K/n, so K = exp(0.35·28.3),
    // about 2e4. It reads n, so Start must have set it first.
    void StartLevel(const fit::StartView& view, Extended level) const override {
        if (!view.fixed[K])
            view.values[K] = std::exp(view.values[N] * level);
    }

private:
    static constexpr fit::ParameterDefinition Definitions[] = {
        {"n", "", fit::Scale::Linear, {0.0L, 1.0L}, std::nullopt, false, "", ""},
        {"K", "Pa·sⁿ", fit::Scale::Logarithmic, {0.0L, std::nullopt}, std::nullopt, false, "", ""},
    };
};

// ln aT = E·(1/T − 1/Tref), E the activation energy over the gas constant.
class ArrheniusShift : public fit::ShiftLaw {
public:
    // These count from the shift's own first parameter; in the whole model Shift is added, which
    // puts Tref at 2 and E at 3.
    enum Parameter : std::size_t { Tref, E };

    std::span<const fit::ParameterDefinition> Parameters() const override { return Definitions; }
    long double LogShift(std::span<const Extended> v, Extended kelvin) const override {
        return v[E] * (1.0L / kelvin - 1.0L / v[Tref]);
    }
    void Slopes(std::span<const Extended> v, Extended kelvin, Extended perLogShift,
                std::span<Extended> slopes) const override {
        // Each Arrhenius case here holds Tref. The zero serves only while it is held; a free Tref
        // would need perLogShift·E/Tref².
        slopes[Tref] = 0.0L;
        slopes[E] = perLogShift * (1.0L / kelvin - 1.0L / v[Tref]);
    }
    // Fits a straight line through the groups' levels over x = 1/T − 1/Tref: its slope is E, and
    // its value at x = 0, the level at Tref, is returned for the shear law's StartLevel.
    long double Start(const fit::StartView& view, std::span<const Extended> levels) const override {
        const auto groups = static_cast<Extended>(levels.size());
        Extended meanX = 0.0L, meanLevel = 0.0L, cross = 0.0L, squares = 0.0L;
        const auto x = [&](std::size_t g) {
            return 1.0L / view.data.groupKelvin[g] - 1.0L / view.values[Tref];
        };
        for (std::size_t g = 0; g < levels.size(); ++g) {
            meanX += x(g) / groups;
            meanLevel += levels[g] / groups;
        }
        for (std::size_t g = 0; g < levels.size(); ++g) {
            cross += (x(g) - meanX) * (levels[g] - meanLevel);
            squares += (x(g) - meanX) * (x(g) - meanX);
        }
        // E has to be positive. Levels that do not fall with temperature, or a single temperature,
        // where cross and squares are both 0, take 1000 K instead, so there is no division by 0.
        if (!view.fixed[E])
            view.values[E] = cross > 0.0L ? cross / squares : 1000.0L;
        return meanLevel - view.values[E] * meanX;
    }

private:
    static constexpr fit::ParameterDefinition Definitions[] = {
        {"Tref", "K", fit::Scale::Linear, {}, std::nullopt, true, "", ""},
        {"E", "K", fit::Scale::Linear, {0.0L, std::nullopt}, std::nullopt, false, "", ""},
    };
};

const PowerLaw Law;
const ArrheniusShift Arrhenius;
const WlfShift Wlf;
const fit::Model PowerArrhenius("power law–Arrhenius", Law, Arrhenius);
const fit::Model PowerWlf("power law–WLF", Law, Wlf);

// n, K; then Tref, E or D2, A1, A2.
constexpr std::size_t Shift = 2; // where the shift's parameters start
const std::vector<Extended> ArrheniusTruth = {0.35L, 2.0e4L, 473.15L, 6000.0L};
// D2 is 150 °C and the coldest data are at 180 °C, so A2 + T − D2 is at least 81.6 K, clear of the
// WLF pole.
const std::vector<Extended> WlfTruth = {0.35L, 2.0e4L, 423.15L, 17.4L, 51.6L};

std::vector<fit::Measurement> Data(const fit::Model& model, const std::vector<Extended>& truth) {
    std::vector<fit::Measurement> rows;
    for (const double temperature : {180.0, 200.0, 220.0, 240.0})
        for (int k = 0; k < 8; ++k) {
            // Eight rates evenly spaced in the logarithm, from 10 at k = 0 to 10⁴ 1/s at k = 7.
            const double shearRate = std::pow(10.0, 1.0 + 3.0 * k / 7.0);
            const Extended logViscosity =
                model.LogViscosity(truth, std::log(static_cast<Extended>(shearRate)), temperature + 273.15L);
            rows.push_back({static_cast<double>(std::exp(logViscosity)), shearRate, temperature});
        }
    return rows;
}

struct NewModelCase {
    const char* name;
    const fit::Model& model;
    const std::vector<Extended>& truth;
    std::vector<std::size_t> held; // parameters held at their true values
};

class NewModel : public ::testing::TestWithParam<NewModelCase> {};

TEST_P(NewModel, NoiseFreeDataGiveTheParametersBack) {
    const NewModelCase& c = GetParam();
    FitOptions options;
    options.fixed.resize(c.truth.size());
    for (const std::size_t j : c.held)
        options.fixed[j] = c.truth[j];
    const FitOutcome outcome = FitByLeastSquares(c.model, Data(c.model, c.truth), options);
    const auto* failure = std::get_if<FitFailure>(&outcome);
    // Stops here on a failure, since std::get below would throw. The message is read only when the
    // assertion fails, and then the pointer is not null.
    ASSERT_EQ(failure, nullptr) << failure->message;
    const fit::FitResult& fit = std::get<fit::FitResult>(outcome);
    EXPECT_EQ(fit.model, c.model.Name());
    ASSERT_EQ(fit.parameters.size(), c.truth.size());
    for (std::size_t j = 0; j < c.truth.size(); ++j) {
        const fit::ParameterEstimate& p = fit.parameters[j];
        EXPECT_EQ(p.fitted, std::find(c.held.begin(), c.held.end(), j) == c.held.end()) << p.name;
        EXPECT_NEAR(static_cast<double>(p.estimate / c.truth[j]), 1.0, 1e-9) << p.name;
        EXPECT_EQ(p.standardError.has_value(), p.fitted) << p.name;
    }
    EXPECT_LT(fit.quality.maxAbsDifferencePercent, 1e-7L);
    // A point between the measured shear rates and temperatures. The result takes 1/s and °C, the
    // model ln γ̇ and kelvin.
    EXPECT_NEAR(static_cast<double>(fit.logViscosity(1000.0, 210.0)),
                static_cast<double>(c.model.LogViscosity(c.truth, std::log(1000.0L), 210.0L + 273.15L)),
                1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    PowerLaw, NewModel,
    ::testing::Values(
        NewModelCase{"Arrhenius", PowerArrhenius, ArrheniusTruth, {Shift + ArrheniusShift::Tref}},
        NewModelCase{"ArrheniusWithNHeld",
                     PowerArrhenius,
                     ArrheniusTruth,
                     {PowerLaw::N, Shift + ArrheniusShift::Tref}},
        NewModelCase{"Wlf", PowerWlf, WlfTruth, {Shift + WlfShift::D2, Shift + WlfShift::A2}},
        NewModelCase{"WlfWithA2Free", PowerWlf, WlfTruth, {Shift + WlfShift::D2}}),
    [](const ::testing::TestParamInfo<NewModelCase>& c) { return c.param.name; });

// A bound of the caller's that the data lean against: the parameter runs to it and is named.
TEST(NewModelBounds, AParameterBoundBelowItsValueRunsToTheBound) {
    FitOptions options;
    options.fixed = {std::nullopt, std::nullopt, ArrheniusTruth[Shift + ArrheniusShift::Tref], std::nullopt};
    // Only n gets a bound, an upper one of 0.3, below the 0.35 the data were made with.
    options.bounds = {{std::nullopt, 0.3L}, {}, {}, {}};
    const FitOutcome outcome =
        FitByLeastSquares(PowerArrhenius, Data(PowerArrhenius, ArrheniusTruth), options);
    const auto* failure = std::get_if<FitFailure>(&outcome);
    ASSERT_NE(failure, nullptr) << "the bound was not reached";
    EXPECT_EQ(failure->kind, FailureKind::OnBound);
    // n has index 0, which is not the same as an empty optional.
    EXPECT_EQ(failure->parameter, PowerLaw::N);
    EXPECT_TRUE(failure->message.starts_with("n ran to its bound 0.3: ")) << failure->message;
}

} // namespace
} // namespace viscofit::models
