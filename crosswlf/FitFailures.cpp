// SPDX-License-Identifier: GPL-3.0-or-later
#include "crosswlf/FitFailures.h"

#include <cstdio>
#include <string>

namespace viscofit::crosswlf {

namespace {

// Builds the failure results of the fit, each a kind plus a message with advice. Most go through
// Failure, which names no parameter; OnBoundFailure instead records the parameter that ran away
// and takes its text from RunawayText. The a2Free flags adapt the advice, since fixing A2 helps
// only while it is being fitted. Number shortens values for the messages to six significant
// digits, so 473.15 stays 473.15.
std::string Number(long double value) {
    // Six significant digits with sign and a four-digit exponent, as in -1.23457e-4932, take 14
    // characters, well within the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.6Lg", value);
    return text;
}

FitFailure Failure(FailureKind kind, std::string message) {
    return FitFailure{kind, std::nullopt, std::move(message)};
}

std::string RunawayText(Runaway runaway, long double a2Floor) {
    switch (runaway) {
    // For n above 0 the model's ln η falls by less than 1 per unit of ln γ̇; data that fall faster
    // push n to this bound.
    case Runaway::NToZero:
        return "n ran to its bound 0: the model cannot follow how these viscosities fall with shear rate. "
               "Check the shear rates and viscosities, or fit the second-order model instead.";
    // At n = 1 the exponent 1 − n is 0 and the shear rate drops out of the model.
    case Runaway::NToOne:
        return "n ran to its bound 1: the data show no shear thinning. Add measurements at higher shear "
               "rates.";
    // As τ* shrinks, every point lies far out on the power-law branch, where nothing marks the
    // height of the plateau.
    case Runaway::TauStarToZero:
        return "τ* ran to its bound 0: the data show no Newtonian plateau. Add measurements at lower shear "
               "rates.";
    // As τ* grows, the reduced stress goes to 0 and η equals η0 at every shear rate, hence the
    // same advice as for n at 1.
    case Runaway::TauStarToInfinity:
        return "τ* grew without limit: the data show no shear thinning. Add measurements at higher shear "
               "rates.";
    // With A1 = 0, η0 equals D1 at every temperature.
    case Runaway::A1ToZero:
        return "A1 ran to its bound 0: the viscosity does not fall as the temperature rises. Check the "
               "temperatures, or give a D2 further below them.";
    // Leaves the switch for the text below it, the only one that uses a2Floor, so the function
    // ends in a return on every path.
    case Runaway::A2ToPole:
        break;
    }
    return "A2 ran to its bound D2 − Tmin = " + Number(a2Floor) +
           " K, where the WLF term has its pole at the coldest measurement. Fix A2 (51.6 K is usual) or give "
           "another D2.";
}

} // namespace

// row is one-based, as ReadDataPoints reports it.
FitFailure InvalidMeasurementFailure(std::size_t row) {
    return Failure(FailureKind::InvalidMeasurement,
                   "Row " + std::to_string(row) +
                       ": Cross-WLF needs a positive viscosity and shear rate and a temperature above "
                       "absolute zero.");
}

FitFailure TooFewMeasurementsFailure(std::size_t rows, std::size_t fittedParameters) {
    // One more than the parameters, for one degree of freedom: 5 with A2 fixed, 6 with A2 free.
    // This matches the rows <= Count() test in Fit.
    return Failure(FailureKind::TooFewMeasurements,
                   "Cross-WLF fits " + std::to_string(fittedParameters) + " parameters and needs at least " +
                       std::to_string(fittedParameters + 1) + " measurements; these data have " +
                       std::to_string(rows) + ". Add measurements.");
}

FitFailure TooFewTemperaturesFailure(std::size_t temperatures, bool a2Free) {
    // The 3 and 2 repeat the limits tested in Fit; change both places together.
    std::string message = "Cross-WLF needs measurements at " + std::string(a2Free ? "3" : "2") +
                          " or more temperatures" + (a2Free ? " with A2 free" : "") +
                          " to tell the effect of temperature from that of shear; these data have " +
                          std::to_string(temperatures) + ". Measure at more temperatures";
    return Failure(FailureKind::TooFewTemperatures, message + (a2Free ? ", or fix A2." : "."));
}

FitFailure WlfPoleFailure(long double coldestKelvin, long double d2, long double a2) {
    // The limit for D2 is A2 + T − D2 > 0 solved for D2: a coldest point at 300 K with A2 = 51.6 K
    // asks for a D2 below 351.6 K.
    return Failure(FailureKind::WlfPole, "A2 + T − D2 is not positive at the coldest measurement, " +
                                             Number(coldestKelvin) + " K (D2 " + Number(d2) + " K, A2 " +
                                             Number(a2) +
                                             " K): the WLF term has its pole there. Give a D2 below " +
                                             Number(coldestKelvin + a2) + " K or a larger A2.");
}

FitFailure OnBoundFailure(Runaway runaway, long double a2Floor) {
    return FitFailure{FailureKind::OnBound, RunawayParameter(runaway), RunawayText(runaway, a2Floor)};
}

FitFailure UndeterminedFailure(bool a2Free) {
    return Failure(FailureKind::Undetermined,
                   std::string("The data do not determine every Cross-WLF parameter: some of them can "
                               "change together without changing the model. ") +
                       (a2Free ? "Fix A2, or add" : "Add") +
                       " measurements over a wider range of shear rates and temperatures.");
}

// evaluations is the count the solver reports, not the limit from the settings.
FitFailure NotConvergedFailure(std::size_t evaluations, bool a2Free) {
    return Failure(FailureKind::NotConverged,
                   "The Cross-WLF fit did not converge in " + std::to_string(evaluations) + " evaluations. " +
                       (a2Free ? "Fix A2, give" : "Give") + " another D2, or check the data for outliers.");
}

} // namespace viscofit::crosswlf
