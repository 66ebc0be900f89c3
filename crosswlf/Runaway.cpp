// SPDX-License-Identifier: GPL-3.0-or-later
#include "crosswlf/Runaway.h"

#include "crosswlf/LogisticMath.h"

#include <algorithm>
#include <cmath>

namespace viscofit::crosswlf {

namespace {

using Extended = long double;

constexpr Extended InvisibleChange = 1e-6L;

struct LargestEffects {
    Extended perN = 0.0L;          // max |∂ ln η/∂n|
    Extended perA1 = 0.0L;         // max |∂ ln η/∂A1|
    Extended plateauShare = 0.0L;  // max ln(1 + 1/x): what the plateau adds at a point
    Extended thinningShare = 0.0L; // max ln(1 + x): what shear thinning takes at a point
};

// logThinning is ln x. Taking the largest over the points means that a single point that still
// responds is enough to keep the matching test in FindRunaway from firing.
LargestEffects FindLargestEffects(const DataPoints& data, const CrossWlfParameters& p) {
    LargestEffects largest;
    for (const DataPoint& point : data.points) {
        const LogViscositySlopes slopes = CrossWlfLogViscositySlopes(p, point.shearRate, point.temperature);
        const Extended logThinning = (1.0L - p.n) * (ZeroShearLogViscosity(p, point.temperature) +
                                                     point.logShearRate - std::log(p.tauStar));
        largest.perN = std::max(largest.perN, std::fabs(slopes.n));
        largest.perA1 = std::max(largest.perA1, std::fabs(slopes.a1));
        largest.plateauShare = std::max(largest.plateauShare, LogOnePlusExp(-logThinning));
        largest.thinningShare = std::max(largest.thinningShare, LogOnePlusExp(logThinning));
    }
    return largest;
}

} // namespace

Parameter RunawayParameter(Runaway runaway) {
    switch (runaway) {
    case Runaway::NToZero:
    case Runaway::NToOne:
        return Parameter::N;
    case Runaway::TauStarToZero:
    case Runaway::TauStarToInfinity:
        return Parameter::TauStar;
    case Runaway::A1ToZero:
        return Parameter::A1;
    case Runaway::A2ToPole:
        break;
    }
    return Parameter::A2;
}

// The first match wins. The τ* tests go before those of n because data without visible thinning
// also leave n with almost no effect, and n could be named instead.
std::optional<Runaway> FindRunaway(const DataPoints& data, const CrossWlfParameters& p, bool a2Free) {
    const LargestEffects largest = FindLargestEffects(data, p);
    if (largest.plateauShare < InvisibleChange)
        return Runaway::TauStarToZero;
    if (largest.thinningShare < InvisibleChange)
        return Runaway::TauStarToInfinity;
    // Distance to the bound times the steepest slope estimates the largest change in ln η: with
    // perN = 5, n = 1e-4 gives 5e-4 and passes on, while n = 1e-7 gives 5e-7 and is reported.
    if (p.n * largest.perN < InvisibleChange)
        return Runaway::NToZero;
    if ((1.0L - p.n) * largest.perN < InvisibleChange)
        return Runaway::NToOne;
    if (p.a1 * largest.perA1 < InvisibleChange)
        return Runaway::A1ToZero;
    // Compares the WLF denominators at the coldest and hottest points, not a change in ln η: with
    // temperatures 60 apart it holds once the coldest denominator falls below about 6e-5.
    if (a2Free && p.a2 + data.coldest - p.d2 < InvisibleChange * (p.a2 + data.hottest - p.d2))
        return Runaway::A2ToPole;
    return std::nullopt;
}

} // namespace viscofit::crosswlf
