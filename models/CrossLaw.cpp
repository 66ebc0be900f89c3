// SPDX-License-Identifier: GPL-3.0-or-later
#include "models/CrossLaw.h"

#include "fit/LogisticMath.h"

#include <algorithm>
#include <cmath>

namespace viscofit::models {

namespace {

using Extended = long double;

// ln(η0·γ̇/τ*) = ln η0 + ln γ̇ − ln τ*: the shear stress of the Newtonian plateau relative to τ*,
// on a log scale. ln η0 = ln D1 + ln aT.
struct Stress {
    Extended logZeroShear;
    Extended logReduced;
};

Stress StressAt(std::span<const Extended> values, Extended logShift, Extended logShearRate) {
    const Extended logZeroShear = std::log(values[CrossLaw::D1]) + logShift;
    return {logZeroShear, logZeroShear + logShearRate - std::log(values[CrossLaw::TauStar])};
}

// name, unit, scale, bounds, usual value, given, towards the floor, towards the ceiling.
constexpr fit::ParameterDefinition Definitions[] = {
    {"n",
     "",
     fit::Scale::Linear,
     {0.0L, 1.0L},
     std::nullopt,
     false,
     "the model cannot follow how these viscosities fall with shear rate. Check the shear rates and "
     "viscosities, or fit the second-order model instead.",
     "the data show no shear thinning. Add measurements at higher shear rates."},
    {"τ*",
     "Pa",
     fit::Scale::Logarithmic,
     {0.0L, std::nullopt},
     std::nullopt,
     false,
     "the data show no Newtonian plateau. Add measurements at lower shear rates.",
     "the data show no shear thinning. Add measurements at higher shear rates."},
    {"D1", "Pa·s", fit::Scale::Logarithmic, {0.0L, std::nullopt}, std::nullopt, false, "", ""},
};

// A start on the edge of n's range would leave the solver nowhere to go.
constexpr Extended LowestStartN = 0.1L;
constexpr Extended HighestStartN = 0.9L;
// Points closer to the plateau than this say little about τ*.
constexpr Extended LeastVisibleThinning = 0.1L;

// What the start reads off the measurements at one temperature.
struct Group {
    Extended highestLogViscosity = 0.0L;
    // The two highest distinct shear rates, highest first, with their ln η (when there are).
    std::size_t distinctTopRates = 0;
    Extended topLogShearRate[2] = {0.0L, 0.0L};
    Extended topLogViscosity[2] = {0.0L, 0.0L};
};

void AddToGroup(Group& group, bool first, const fit::FitRow& row) {
    if (first || row.logViscosity > group.highestLogViscosity)
        group.highestLogViscosity = row.logViscosity;
    auto& rates = group.topLogShearRate;
    auto& logs = group.topLogViscosity;
    const std::size_t known = group.distinctTopRates;
    const Extended rate = row.logShearRate;
    if ((known > 0 && rate == rates[0]) || (known > 1 && rate == rates[1]))
        return;
    if (known == 0 || rate > rates[0]) {
        rates[1] = rates[0];
        logs[1] = logs[0];
        rates[0] = rate;
        logs[0] = row.logViscosity;
    } else if (known == 1 || rate > rates[1]) {
        rates[1] = rate;
        logs[1] = row.logViscosity;
    } else {
        return;
    }
    if (known < 2)
        ++group.distinctTopRates;
}

std::vector<Group> Groups(const fit::FitData& data) {
    std::vector<Group> groups(data.groupKelvin.size());
    std::vector<bool> seen(groups.size(), false);
    for (const fit::FitRow& row : data.rows) {
        AddToGroup(groups[row.group], !seen[row.group], row);
        seen[row.group] = true;
    }
    return groups;
}

// n from the steepest fall of ln η at the highest shear rates of a temperature.
Extended StartN(const std::vector<Group>& groups) {
    Extended steepest = 0.0L;
    for (const Group& group : groups) {
        if (group.distinctTopRates < 2)
            continue;
        const Extended slope = (group.topLogViscosity[0] - group.topLogViscosity[1]) /
                               (group.topLogShearRate[0] - group.topLogShearRate[1]);
        steepest = std::min(steepest, slope);
    }
    return std::clamp(1.0L + steepest, LowestStartN, HighestStartN);
}

// Each point below its temperature's plateau, the highest viscosity there, says
// ln τ* = ln(η0·γ̇) − ln(η0/η − 1)/(1 − n); the median of these is robust to the points that say
// it badly.
Extended StartLogTauStar(const fit::FitData& data, const std::vector<Group>& groups, Extended n) {
    std::vector<Extended> estimates;
    Extended highestLogStress = -HUGE_VALL;
    for (const fit::FitRow& row : data.rows) {
        const Extended logZeroShear = groups[row.group].highestLogViscosity;
        const Extended logStress = logZeroShear + row.logShearRate;
        highestLogStress = std::max(highestLogStress, logStress);
        const Extended thinning = std::expm1(logZeroShear - row.logViscosity);
        if (thinning > LeastVisibleThinning)
            estimates.push_back(logStress - std::log(thinning) / (1.0L - n));
    }
    if (estimates.empty())
        return highestLogStress; // no visible thinning: put the bend at the edge of the data
    const auto middle = estimates.begin() + static_cast<std::ptrdiff_t>((estimates.size() - 1) / 2);
    std::nth_element(estimates.begin(), middle, estimates.end());
    return *middle;
}

} // namespace

std::span<const fit::ParameterDefinition> CrossLaw::Parameters() const {
    return Definitions;
}

long double CrossLaw::LogViscosity(std::span<const long double> values, long double logShift,
                                   long double logShearRate) const {
    const Stress stress = StressAt(values, logShift, logShearRate);
    return stress.logZeroShear - fit::LogOnePlusExp((1.0L - values[N]) * stress.logReduced);
}

long double CrossLaw::Slopes(std::span<const long double> values, long double logShift,
                             long double logShearRate, std::span<long double> slopes) const {
    const Extended n = values[N];
    const Stress stress = StressAt(values, logShift, logShearRate);
    // x/(1 + x) with x = (η0·γ̇/τ*)^(1−n): how far the point has left the plateau.
    const Extended thinning = fit::Logistic((1.0L - n) * stress.logReduced);
    const Extended perLogZeroShear = 1.0L - (1.0L - n) * thinning;
    slopes[N] = thinning * stress.logReduced;
    slopes[TauStar] = (1.0L - n) * thinning;
    slopes[D1] = perLogZeroShear;
    return perLogZeroShear;
}

std::vector<long double> CrossLaw::Start(const fit::StartView& view) const {
    const std::vector<Group> groups = Groups(view.data);
    if (!view.fixed[N])
        view.values[N] = StartN(groups);
    if (!view.fixed[TauStar])
        view.values[TauStar] = std::exp(StartLogTauStar(view.data, groups, view.values[N]));
    std::vector<Extended> levels;
    for (const Group& group : groups)
        levels.push_back(group.highestLogViscosity);
    return levels;
}

void CrossLaw::StartLevel(const fit::StartView& view, long double level) const {
    if (!view.fixed[D1])
        view.values[D1] = std::exp(level);
}

std::optional<fit::Runaway> CrossLaw::FindRunaway(const fit::RunawayView& view) const {
    if (!view.fixed[TauStar]) {
        Extended plateauShare = 0.0L;  // max ln(1 + 1/x): what the plateau adds at a point
        Extended thinningShare = 0.0L; // max ln(1 + x): what shear thinning takes at a point
        for (std::size_t i = 0; i < view.data.rows.size(); ++i) {
            const Extended logThinning =
                (1.0L - view.values[N]) *
                StressAt(view.values, view.logShifts[i], view.data.rows[i].logShearRate).logReduced;
            plateauShare = std::max(plateauShare, fit::LogOnePlusExp(-logThinning));
            thinningShare = std::max(thinningShare, fit::LogOnePlusExp(logThinning));
        }
        if (plateauShare < fit::InvisibleChange)
            return fit::RunawayTo(Definitions, TauStar, fit::BoundSide::Floor, 0.0L);
        if (thinningShare < fit::InvisibleChange)
            return fit::RunawayTo(Definitions, TauStar, fit::BoundSide::Ceiling, std::nullopt);
    }
    return ModelPiece::FindRunaway(view);
}

} // namespace viscofit::models
