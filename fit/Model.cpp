// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/Model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace viscofit::fit {

namespace {

using Extended = long double;

// A view into the caller's storage, not a copy, so slopes and start values written through it land
// in the caller's array. The count must not exceed the span's size.
template <typename T> std::span<T> Head(std::span<T> all, std::size_t count) {
    return all.first(count);
}

template <typename T> std::span<T> Tail(std::span<T> all, std::size_t count) {
    return all.subspan(count);
}

} // namespace

// The buffer has room to spare: six significant digits with a sign and a four-digit exponent, as
// in -1.23457e-4932, take 14 characters. Very small or large values switch to exponent form, so
// 0.000012345678 reads 1.23457e-05.
std::string MessageNumber(long double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6Lg", value);
    return text;
}

// The index is a position in the parameters passed in, so a piece reports its own numbering. Empty
// advice for the chosen side falls back to a general sentence.
Runaway RunawayTo(std::span<const ParameterDefinition> parameters, std::size_t parameter, BoundSide side,
                  std::optional<long double> bound) {
    const ParameterDefinition& definition = parameters[parameter];
    const std::string_view advice =
        side == BoundSide::Floor ? definition.towardFloor : definition.towardCeiling;
    const std::string name(definition.name);
    const std::string what =
        bound ? name + " ran to its bound " + MessageNumber(*bound) : name + " grew without limit";
    return {parameter, what + ": " +
                           (advice.empty() ? std::string("the data cannot tell it from there. Fix it, or add "
                                                         "measurements where it shows.")
                                           : std::string(advice))};
}

std::optional<Runaway> StraightLineRunaway(std::span<const ParameterDefinition> parameters,
                                           const RunawayView& view, std::size_t parameter, BoundSide side) {
    const std::optional<Extended> bound =
        side == BoundSide::Floor ? view.bounds[parameter].floor : view.bounds[parameter].ceiling;
    // A fixed parameter cannot run anywhere, and without a bound there is no distance to measure,
    // so a parameter that grows without limit is not found here.
    if (view.fixed[parameter] || !bound)
        return std::nullopt;
    Extended value = view.values[parameter];
    Extended edge = *bound;
    // The slopes of a logarithmic parameter are per unit of its logarithm, so the distance must be
    // in logarithms too. A value of 1.001 above a floor of 1 is about 0.001 away; with a largest
    // slope of 0.0005 that changes ln η by about 5e-7, below InvisibleChange, and counts as a
    // runaway.
    if (parameters[parameter].scale == Scale::Logarithmic) {
        if (!(edge > 0.0L))
            return std::nullopt; // no bound on the logarithm
        value = std::log(value);
        edge = std::log(edge);
    }
    // Positive inside the bounds on either side. A slope of zero in every row makes the product
    // zero, so a parameter the data do not feel is reported at any finite distance.
    const Extended distance = side == BoundSide::Floor ? value - edge : edge - value;
    if (distance * view.largestSlopes[parameter] < InvisibleChange)
        return RunawayTo(parameters, parameter, side, bound);
    return std::nullopt;
}

Bounds ModelPiece::BoundsFor(std::size_t parameter, std::span<const long double>, const FitData&) const {
    return Parameters()[parameter].bounds;
}

std::string ModelPiece::OutsideBoundsMessage(std::size_t parameter, std::span<const long double> values,
                                             const FitData&) const {
    const ParameterDefinition& definition = Parameters()[parameter];
    return "The given " + std::string(definition.name) + " " + MessageNumber(values[parameter]) +
           (definition.unit.empty() ? "" : " " + std::string(definition.unit)) +
           " lies outside the range the model allows for it.";
}

std::optional<Runaway> ModelPiece::FindRunaway(const RunawayView& view) const {
    // The first hit wins, so a parameter that passes the test on both sides is reported at its
    // floor.
    for (std::size_t j = 0; j < Parameters().size(); ++j)
        for (const BoundSide side : {BoundSide::Floor, BoundSide::Ceiling})
            if (auto runaway = StraightLineRunaway(Parameters(), view, j, side))
                return runaway;
    return std::nullopt;
}

Model::Model(std::string name, const ShearLaw& law, const ShiftLaw& shift)
    : name_(std::move(name)), law_(law), shift_(shift) {
    // The casts give the braced list a single element type; pointers to the two different classes
    // would not deduce one. The law's definitions go in first, which is the order that Head and
    // Tail rely on everywhere below.
    for (const ModelPiece* piece :
         {static_cast<const ModelPiece*>(&law), static_cast<const ModelPiece*>(&shift)})
        parameters_.insert(parameters_.end(), piece->Parameters().begin(), piece->Parameters().end());
}

long double Model::LogViscosity(std::span<const long double> values, long double logShearRate,
                                long double kelvin) const {
    const Extended logShift = shift_.LogShift(Tail(values, LawCount()), kelvin);
    return law_.LogViscosity(Head(values, LawCount()), logShift, logShearRate);
}

void Model::Slopes(std::span<const long double> values, long double logShearRate, long double kelvin,
                   std::span<long double> slopes) const {
    const auto shiftValues = Tail(values, LawCount());
    const Extended logShift = shift_.LogShift(shiftValues, kelvin);
    // The chain rule in two steps: the law fills its own slopes and returns the slope per ln aT,
    // which the shift needs as a factor. If that is 0.4 and ln aT changes by 2 per unit of a shift
    // parameter, its slope is 0.8.
    const Extended perLogShift =
        law_.Slopes(Head(values, LawCount()), logShift, logShearRate, Head(slopes, LawCount()));
    shift_.Slopes(shiftValues, kelvin, perLogShift, Tail(slopes, LawCount()));
}

std::size_t Model::LeastTemperatures(FixedValues fixed) const {
    const auto shift = Tail(fixed, LawCount());
    // An empty entry marks a fitted parameter. A shift of three parameters with one held fixed
    // needs 1 + 2 = 3 temperatures.
    return 1 + static_cast<std::size_t>(std::count(shift.begin(), shift.end(), std::nullopt));
}

Bounds Model::BoundsFor(std::size_t parameter, std::span<const long double> values,
                        const FitData& data) const {
    if (parameter < LawCount())
        return law_.BoundsFor(parameter, Head(values, LawCount()), data);
    // Each piece counts its parameters from 0: after a law of four, the model's parameter 5 is the
    // shift's parameter 1.
    return shift_.BoundsFor(parameter - LawCount(), Tail(values, LawCount()), data);
}

std::string Model::OutsideBoundsMessage(std::size_t parameter, std::span<const long double> values,
                                        const FitData& data) const {
    if (parameter < LawCount())
        return law_.OutsideBoundsMessage(parameter, Head(values, LawCount()), data);
    return shift_.OutsideBoundsMessage(parameter - LawCount(), Tail(values, LawCount()), data);
}

void Model::Start(const StartView& view) const {
    const std::size_t count = LawCount();
    const StartView law{view.data, Head(view.values, count), Head(view.fixed, count),
                        Head(view.bounds, count)};
    const StartView shift{view.data, Tail(view.values, count), Tail(view.fixed, count),
                          Tail(view.bounds, count)};
    // The order matters: the levels come from the law's shape, the shift is fitted to those
    // levels, and only then is the level at ln aT = 0 known for StartLevel. Each step writes into
    // the same values, so later steps see the earlier ones.
    const std::vector<Extended> levels = law_.Start(law);
    law_.StartLevel(law, shift_.Start(shift, levels));
}

std::optional<Runaway> Model::FindRunaway(const FitData& data, std::span<const long double> values,
                                          FixedValues fixed, std::span<const Bounds> bounds) const {
    std::vector<Extended> largest(values.size(), 0.0L);
    std::vector<Extended> slopes(values.size());
    std::vector<Extended> logShifts;
    logShifts.reserve(data.rows.size());
    for (const FitRow& row : data.rows) {
        Slopes(values, row.logShearRate, row.kelvin, slopes);
        for (std::size_t j = 0; j < values.size(); ++j)
            largest[j] = std::max(largest[j], std::fabs(slopes[j]));
        logShifts.push_back(shift_.LogShift(Tail(values, LawCount()), row.kelvin));
    }
    const std::size_t count = LawCount();
    // Head and Tail deduce their element type from a span, which a vector would not match.
    const std::span<const Extended> largestSlopes = largest;
    if (auto runaway = law_.FindRunaway({data, Head(values, count), Head(fixed, count), Head(bounds, count),
                                         Head(largestSlopes, count), logShifts}))
        return runaway;
    auto runaway = shift_.FindRunaway({data, Tail(values, count), Tail(fixed, count), Tail(bounds, count),
                                       Tail(largestSlopes, count), logShifts});
    // Back from the shift's numbering to the model's; the message names the parameter and needs no
    // change.
    if (runaway)
        runaway->parameter += count;
    return runaway;
}

} // namespace viscofit::fit
