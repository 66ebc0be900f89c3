// SPDX-License-Identifier: GPL-3.0-or-later
// Data sets the Cross-WLF fit must refuse, each with its kind, the parameter to blame and the
// message that says what to try; none of them may leave a floating-point fault behind.

#include "base/FloatingPoint.h"
#include "tests/models/CrossWlfDataSets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace viscofit::models::testing {
namespace {

using LogViscosity = long double (*)(long double shearRate, long double kelvin);

// ln(1 + (η0·γ̇/τ*)^power) for the known τ*.
long double Thinning(long double logZeroShear, long double shearRate, long double power) {
    // Works on ln(η0·γ̇/τ*) throughout, and log1p keeps the small terms of low shear: at an
    // exponent of −50, 1 + exp(−50) would round to 1 and the thinning to 0.
    return std::log1p(std::exp(
        power * (logZeroShear + std::log(shearRate) - std::log(KnownParameters[cross_wlf::TauStar]))));
}

// A power of 1.4 stands for 1 − n, so n would have to be −0.4, below its bound of 0; at high shear
// rates the viscosity falls faster than 1/γ̇.
long double SteeperThanAPowerLaw(long double shearRate, long double kelvin) {
    return KnownLogZeroShear(kelvin) - Thinning(KnownLogZeroShear(kelvin), shearRate, 1.4L);
}

// The known model's high-shear asymptote alone.
long double PowerLaw(long double shearRate, long double kelvin) {
    // Without the 1 in ln(1 + …) there is no plateau at any shear rate. Only n·ln η0 + (1 − n)·ln
    // τ* then counts, so a smaller τ* can be made up for by a larger η0, and τ* runs to 0.
    const long double zero = KnownLogZeroShear(kelvin);
    return zero - (1.0L - KnownParameters[cross_wlf::N]) *
                      (zero + std::log(shearRate) - std::log(KnownParameters[cross_wlf::TauStar]));
}

// The shear rate goes unnamed but must stay, so that the function fits LogViscosity. With flat
// curves, a larger τ* only brings the model closer to the data.
long double Newtonian(long double, long double kelvin) {
    return KnownLogZeroShear(kelvin);
}

// The known curves with the temperatures mirrored about 200 °C.
long double RisingWithTemperature(long double shearRate, long double kelvin) {
    // 220 °C gets the curve of 180 °C and 240 °C that of 160 °C, so hotter rows are more viscous,
    // which only a negative A1 could follow.
    return KnownLogViscosity(shearRate, 2.0L * 473.15L - kelvin);
}

// A zero-shear viscosity falling exponentially with temperature: WLF with A1 and A2 infinite.
long double Arrhenius(long double shearRate, long double kelvin) {
    const long double zero = std::log(1e4L) - 0.04L * (kelvin - 473.15L);
    return zero - Thinning(zero, shearRate, 1.0L - KnownParameters[cross_wlf::N]);
}

// Noise-free rows from 1 to 10⁴ 1/s at each temperature. The function gets the shear rate itself,
// not its logarithm, and kelvin, while the row keeps °C.
std::vector<fit::Measurement> Grid(std::vector<double> temperatures, LogViscosity logViscosity) {
    std::vector<fit::Measurement> rows;
    for (const double temperature : temperatures)
        for (int k = 0; k < ShearRatesPerTemperature; ++k) {
            const double shearRate = std::pow(10.0, 4.0 * k / (ShearRatesPerTemperature - 1));
            const long double kelvin = temperature + fit::CelsiusZeroInKelvin;
            rows.push_back(
                {static_cast<double>(std::exp(logViscosity(shearRate, kelvin))), shearRate, temperature});
        }
    return rows;
}

// Enough temperatures to pass the count check, which asks for 2 with A2 fixed and 3 with it free,
// so that the cases built on these are refused for what their curves do.
const std::vector<double> Three = {200.0, 220.0, 240.0};
const std::vector<double> Four = {200.0, 220.0, 240.0, 260.0};

CrossWlfSettings Settings(bool a2Free, double d2, std::size_t evaluationLimit) {
    CrossWlfSettings settings = KnownSettings(a2Free);
    settings.d2Kelvin = d2;
    settings.evaluationLimit = evaluationLimit;
    return settings;
}

const CrossWlfSettings A2Fixed = Settings(false, 373.15, 1000);
const CrossWlfSettings A2Free = Settings(true, 373.15, 1000);

std::vector<fit::Measurement> FirstRows(std::size_t count) {
    std::vector<fit::Measurement> rows = KnownDataSet();
    rows.resize(count);
    return rows;
}

// Indices count from 0 and the messages from 1, so index 2 is reported as row 3.
std::vector<fit::Measurement> WithWeight(std::size_t index, double weight) {
    std::vector<fit::Measurement> rows = KnownDataSet();
    rows[index].weight = weight;
    return rows;
}

std::vector<fit::Measurement> WithNegativeViscosity(std::size_t index) {
    std::vector<fit::Measurement> rows = KnownDataSet();
    rows[index].viscosity = -rows[index].viscosity;
    return rows;
}

struct RefusalCase {
    const char* name;
    std::vector<fit::Measurement> rows;
    CrossWlfSettings settings;
    FailureKind kind;
    std::optional<std::size_t> parameter;
    std::string message;
};

std::vector<RefusalCase> RefusalCases() {
    std::vector<RefusalCase> cases;
    cases.push_back(
        {"OneTemperature", Grid({200.0}, KnownLogViscosity), A2Fixed, FailureKind::TooFewTemperatures,
         std::nullopt,
         "Cross-WLF needs measurements at 2 or more temperatures to tell the effect of temperature "
         "from that of shear; these data have 1. Measure at more temperatures."});
    cases.push_back(
        {"TwoTemperaturesWithA2Free", Grid({200.0, 220.0}, KnownLogViscosity), A2Free,
         FailureKind::TooFewTemperatures, std::nullopt,
         "Cross-WLF needs measurements at 3 or more temperatures with A2 free to tell the effect of "
         "temperature from that of shear; these data have 2. Measure at more temperatures, or fix "
         "A2."});
    // With D2 and A2 held four parameters are left, and one more row than parameters is asked for;
    // four rows fall one short.
    cases.push_back({"FewerRowsThanParameters", FirstRows(4), A2Fixed, FailureKind::TooFewMeasurements,
                     std::nullopt,
                     "Cross-WLF fits 4 parameters and needs at least 5 measurements; these data have 4. Add "
                     "measurements."});
    cases.push_back({"NegativeViscosity", WithNegativeViscosity(5), A2Fixed, FailureKind::InvalidMeasurement,
                     std::nullopt,
                     "Row 6: Cross-WLF needs a positive viscosity and shear rate and a temperature above "
                     "absolute zero."});
    // A weight of 0 is no way to leave a row out; included does that.
    cases.push_back({"ZeroWeight", WithWeight(2, 0.0), A2Fixed, FailureKind::InvalidMeasurement, std::nullopt,
                     "Row 3: a weight must be a positive number."});
    cases.push_back({"RowsLeftOutLeaveTooFew",
                     [] {
                         // Six rows less the two left out make four, so the count in the message
                         // must be of the rows in the fit, not of the rows given.
                         std::vector<fit::Measurement> rows = FirstRows(6);
                         rows[1].included = rows[4].included = false;
                         return rows;
                     }(),
                     A2Fixed, FailureKind::TooFewMeasurements, std::nullopt,
                     "Cross-WLF fits 4 parameters and needs at least 5 measurements; these data have 4. Add "
                     "measurements."});
    // D2 is chosen so that 61.06 + 473.15 − 534.21 comes to 0 at the coldest row: the edge itself
    // is refused, not only what lies beyond it.
    cases.push_back(
        {"PoleAtTheColdestTemperature", KnownDataSet(), Settings(false, 473.15 + 61.06, 1000),
         FailureKind::OutsideBounds, cross_wlf::A2,
         "A2 + T − D2 is not positive at the coldest measurement, 473.15 K (D2 534.21 K, A2 61.06 "
         "K): the WLF term has its pole there. Give a D2 below 534.21 K or a larger A2."});
    cases.push_back(
        {"SteeperThanAPowerLaw", Grid(Three, SteeperThanAPowerLaw), A2Fixed, FailureKind::OnBound,
         cross_wlf::N,
         "n ran to its bound 0: the model cannot follow how these viscosities fall with shear rate. "
         "Check the shear rates and viscosities, or fit the second-order model instead."});
    cases.push_back(
        {"NoShearThinning", Grid(Three, Newtonian), A2Fixed, FailureKind::OnBound, cross_wlf::TauStar,
         "τ* grew without limit: the data show no shear thinning. Add measurements at higher shear "
         "rates."});
    cases.push_back(
        {"NoPlateau", Grid(Three, PowerLaw), A2Fixed, FailureKind::OnBound, cross_wlf::TauStar,
         "τ* ran to its bound 0: the data show no Newtonian plateau. Add measurements at lower shear "
         "rates."});
    cases.push_back({"ViscosityRisingWithTemperature", Grid(Three, RisingWithTemperature), A2Fixed,
                     FailureKind::OnBound, cross_wlf::A1,
                     "A1 ran to its bound 0: the viscosity does not fall as the temperature rises. Check the "
                     "temperatures, or give a D2 further below them."});
    // WLF tends to the straight line −(A1/A2)·(T − D2) as A1 and A2 grow, so here large pairs with
    // A1/A2 = 0.04 fit alike and no single pair is determined.
    cases.push_back(
        {"ArrheniusWithA2Free", Grid(Four, Arrhenius), A2Free, FailureKind::Undetermined, std::nullopt,
         "The data do not determine every Cross-WLF parameter: some of them can change together "
         "without changing the model. Fix A2, or add measurements over a wider range of shear rates "
         "and temperatures."});
    // The limit of 3 is too low for the solver to settle on these noisy data.
    cases.push_back(
        {"EvaluationsRunOut", KnownDataSet(1), Settings(false, 373.15, 3), FailureKind::NotConverged,
         std::nullopt,
         "The Cross-WLF fit did not converge in 3 evaluations. Give another D2, or check the data "
         "for outliers."});
    return cases;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusalCase; without it the case would be printed as raw bytes.
void PrintTo(const RefusalCase& refusal, std::ostream* out) {
    *out << refusal.name;
}

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesTheKindTheParameterAndWhatToTry) {
    const RefusalCase& refusal = GetParam();
    // Building the rows may leave floating-point flags set, so they are cleared here, and read
    // straight after the fit, before other arithmetic can add to them.
    base::ResetFpEnvironment();
    const FitOutcome outcome = FitCrossWlf(refusal.rows, refusal.settings);
    EXPECT_EQ(base::PendingFpFaultBits(), 0u);
    const auto* failure = std::get_if<FitFailure>(&outcome);
    ASSERT_NE(failure, nullptr) << "the fit was not refused";
    EXPECT_EQ(failure->kind, refusal.kind);
    EXPECT_EQ(failure->parameter, refusal.parameter);
    EXPECT_EQ(failure->message, refusal.message);
}

// The case's name becomes part of the test's name, so each must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(CrossWlf, Refusal, ::testing::ValuesIn(RefusalCases()),
                         [](const ::testing::TestParamInfo<RefusalCase>& refusal) {
                             return refusal.param.name;
                         });

} // namespace
} // namespace viscofit::models::testing
