// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/WlfShift.h"

#include <cmath>

namespace viscofit::models {

namespace {

using Extended = long double;

// name, unit, scale, bounds, usual value, given, towards the floor, towards the ceiling. A2's floor
// is the pole's, from the data.
constexpr fit::ParameterDefinition Definitions[] = {
    {"D2", "K", fit::Scale::Linear, {}, std::nullopt, true, "", ""},
    {"A1",
     "",
     fit::Scale::Linear,
     {0.0L, std::nullopt},
     std::nullopt,
     false,
     "the viscosity does not fall as the temperature rises. Check the temperatures, or give a D2 further "
     "below them.",
     ""},
    {"A2", "K", fit::Scale::Linear, {}, Extended{UsualA2Kelvin}, false, "", ""},
};

// (T − D2) / (A2 + T − D2), the fraction of A1 by which ln aT falls below 0.
Extended ShiftFraction(std::span<const Extended> values, Extended kelvin) {
    const Extended above = kelvin - values[WlfShift::D2];
    return above / (values[WlfShift::A2] + above);
}

} // namespace

std::span<const fit::ParameterDefinition> WlfShift::Parameters() const {
    return Definitions;
}

fit::Bounds WlfShift::BoundsFor(std::size_t parameter, std::span<const long double> values,
                                const fit::FitData& data) const {
    if (parameter == A2)
        return {values[D2] - data.coldest, std::nullopt};
    return ShiftLaw::BoundsFor(parameter, values, data);
}

std::string WlfShift::OutsideBoundsMessage(std::size_t parameter, std::span<const long double> values,
                                           const fit::FitData& data) const {
    if (parameter != A2)
        return ShiftLaw::OutsideBoundsMessage(parameter, values, data);
    return "A2 + T − D2 is not positive at the coldest measurement, " + fit::MessageNumber(data.coldest) +
           " K (D2 " + fit::MessageNumber(values[D2]) + " K, A2 " + fit::MessageNumber(values[A2]) +
           " K): the WLF term has its pole there. Give a D2 below " +
           fit::MessageNumber(data.coldest + values[A2]) + " K or a larger A2.";
}

long double WlfShift::LogShift(std::span<const long double> values, long double kelvin) const {
    return -(values[A1] * ShiftFraction(values, kelvin));
}

void WlfShift::Slopes(std::span<const long double> values, long double kelvin, long double perLogShift,
                      std::span<long double> slopes) const {
    const Extended above = kelvin - values[D2];
    const Extended denominator = values[A2] + above;
    slopes[D2] = 0.0L; // given, never fitted
    slopes[A1] = -perLogShift * above / denominator;
    slopes[A2] = perLogShift * values[A1] * above / (denominator * denominator);
}

// ln η0 = ln D1 − A1·w over the temperatures, by least squares in w. A free A2 starts at the
// usual value if that keeps the pole below the data, else as far above its floor as the usual
// value is above 0.
long double WlfShift::Start(const fit::StartView& view, std::span<const long double> levels) const {
    const std::span<Extended> v = view.values;
    if (!view.fixed[A2]) {
        const Extended floor = *view.bounds[A2].floor;
        const Extended usual = *Definitions[A2].usual;
        v[A2] = usual > floor ? usual : floor + usual;
    }
    const auto groups = static_cast<Extended>(levels.size());
    Extended meanShift = 0.0L;
    Extended meanLog = 0.0L;
    for (std::size_t g = 0; g < levels.size(); ++g) {
        meanShift += ShiftFraction(v, view.data.groupKelvin[g]);
        meanLog += levels[g];
    }
    meanShift /= groups;
    meanLog /= groups;
    Extended cross = 0.0L;
    Extended squares = 0.0L;
    for (std::size_t g = 0; g < levels.size(); ++g) {
        const Extended shift = ShiftFraction(v, view.data.groupKelvin[g]) - meanShift;
        cross += shift * (levels[g] - meanLog);
        squares += shift * shift;
    }
    // A viscosity that does not fall with temperature still starts with some dependence on it.
    if (!view.fixed[A1])
        v[A1] = squares > 0.0L && cross < 0.0L ? -cross / squares : 1.0L;
    return meanLog + v[A1] * meanShift;
}

std::optional<fit::Runaway> WlfShift::FindRunaway(const fit::RunawayView& view) const {
    for (const fit::BoundSide side : {fit::BoundSide::Floor, fit::BoundSide::Ceiling})
        if (auto runaway = fit::StraightLineRunaway(Definitions, view, A1, side))
            return runaway;
    const std::span<const Extended> p = view.values;
    if (!view.fixed[A2] &&
        p[A2] + view.data.coldest - p[D2] < fit::InvisibleChange * (p[A2] + view.data.hottest - p[D2]))
        return fit::Runaway{A2,
                            "A2 ran to its bound D2 − Tmin = " + fit::MessageNumber(*view.bounds[A2].floor) +
                                " K, where the WLF term has its pole at the coldest measurement. Fix A2 "
                                "(51.6 K is usual) or give another D2."};
    return fit::StraightLineRunaway(Definitions, view, A2, fit::BoundSide::Ceiling);
}

} // namespace viscofit::models
