// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The WLF shift without a pressure term:
//
//     ln aT = −A1·(T − D2) / (A2 + T − D2)
//
// with T, D2 and A2 in kelvin. D2, the reference temperature, is always given: a few temperatures
// cannot pin it down. A2 stays above D2 − Tmin, where the shift has its pole at the coldest
// measurement. Everything is evaluated in the extended format.

#include "fit/Model.h"

namespace viscofit::models {

class WlfShift : public fit::ShiftLaw {
public:
    enum Parameter : std::size_t { D2, A1, A2 };

    std::span<const fit::ParameterDefinition> Parameters() const override;
    // A2 above D2 − Tmin.
    fit::Bounds BoundsFor(std::size_t parameter, std::span<const long double> values,
                          const fit::FitData& data) const override;
    std::string OutsideBoundsMessage(std::size_t parameter, std::span<const long double> values,
                                     const fit::FitData& data) const override;
    long double LogShift(std::span<const long double> values, long double kelvin) const override;
    void Slopes(std::span<const long double> values, long double kelvin, long double perLogShift,
                std::span<long double> slopes) const override;
    long double Start(const fit::StartView& view, std::span<const long double> levels) const override;
    // A1 on a straight line, then A2 towards the pole.
    std::optional<fit::Runaway> FindRunaway(const fit::RunawayView& view) const override;
};

// The A2 of most material data.
inline constexpr double UsualA2Kelvin = 51.6;

} // namespace viscofit::models
