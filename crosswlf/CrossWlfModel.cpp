// SPDX-License-Identifier: GPL-3.0-or-later
#include "crosswlf/CrossWlfModel.h"

#include "crosswlf/LogisticMath.h"

#include <cmath>

namespace viscofit::crosswlf {

namespace {

using Extended = long double;

// ln(η0·γ̇/τ*): the shear stress of the Newtonian plateau relative to τ*, on a log scale.
Extended LogReducedStress(const CrossWlfParameters& p, Extended shearRate, Extended temperatureKelvin) {
    // Adding logarithms keeps the product η0·γ̇ from overflowing at extreme trial parameters.
    return ZeroShearLogViscosity(p, temperatureKelvin) + std::log(shearRate) - std::log(p.tauStar);
}

} // namespace

// 0 at T = D2, where η0 equals D1, and rising towards 1 far above it: with A2 = 51.6 K, a
// temperature 51.6 K above D2 gives 0.5. The caller must keep A2 + T − D2 away from 0.
long double WlfShiftFraction(const CrossWlfParameters& p, long double temperatureKelvin) {
    const Extended above = temperatureKelvin - p.d2;
    return above / (p.a2 + above);
}

long double ZeroShearLogViscosity(const CrossWlfParameters& p, long double temperatureKelvin) {
    return std::log(p.d1) - p.a1 * WlfShiftFraction(p, temperatureKelvin);
}

long double CrossWlfLogViscosity(const CrossWlfParameters& p, long double shearRate,
                                 long double temperatureKelvin) {
    const Extended logZeroShear = ZeroShearLogViscosity(p, temperatureKelvin);
    const Extended logThinning = (1.0L - p.n) * LogReducedStress(p, shearRate, temperatureKelvin);
    // ln(1 + x) from ln x. At η0·γ̇ = τ* the logarithm is 0 and ln 2 is subtracted, so η is half
    // of η0.
    return logZeroShear - LogOnePlusExp(logThinning);
}

LogViscositySlopes CrossWlfLogViscositySlopes(const CrossWlfParameters& p, long double shearRate,
                                              long double temperatureKelvin) {
    const Extended logStress = LogReducedStress(p, shearRate, temperatureKelvin);
    // x/(1 + x) with x = (η0·γ̇/τ*)^(1−n): how far the point has left the plateau.
    const Extended thinning = Logistic((1.0L - p.n) * logStress);
    // ln η0 acts twice, directly and through the reduced stress, which takes back (1 −
    // n)·thinning. The slope falls from 1 on the plateau to n at full thinning.
    const Extended perLogZeroShear = 1.0L - (1.0L - p.n) * thinning;
    const Extended above = temperatureKelvin - p.d2;
    const Extended denominator = p.a2 + above;

    LogViscositySlopes slopes;
    slopes.n = thinning * logStress;
    slopes.logTauStar = (1.0L - p.n) * thinning;
    slopes.logD1 = perLogZeroShear;
    // A1 and A2 act only through ln η0, so both slopes are its derivative times perLogZeroShear
    // (chain rule).
    slopes.a1 = -perLogZeroShear * above / denominator;
    slopes.a2 = perLogZeroShear * p.a1 * above / (denominator * denominator);
    return slopes;
}

} // namespace viscofit::crosswlf
