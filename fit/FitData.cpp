// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit/FitData.h"

#include <cmath>
#include <unordered_map>

namespace viscofit::fit {

namespace {

// False for NaN and the infinities as well as for 0 and negative numbers.
bool PositiveFinite(long double value) {
    return std::isfinite(value) && value > 0.0L;
}

} // namespace

std::optional<FitData> ReadFitData(std::span<const Measurement> measurements, InvalidRow& invalid) {
    FitData data;
    data.rows.reserve(measurements.size());
    std::unordered_map<double, std::size_t> groupOf;
    for (std::size_t i = 0; i < measurements.size(); ++i) {
        const Measurement& m = measurements[i];
        const long double kelvin = m.temperature + CelsiusZeroInKelvin;
        // A row left out must still have valid values, because it counts towards coldest and
        // hottest; only its weight goes unchecked.
        if (!PositiveFinite(m.viscosity) || !PositiveFinite(m.shearRate) || !PositiveFinite(kelvin) ||
            (m.included && !PositiveFinite(m.weight))) {
            // The flag is true only when all three values pass, which leaves the weight as what
            // failed.
            invalid = {i + 1,
                       PositiveFinite(m.viscosity) && PositiveFinite(m.shearRate) && PositiveFinite(kelvin)};
            return std::nullopt;
        }
        // The first row sets both extremes; the initial 0 would otherwise remain the coldest.
        if (i == 0 || kelvin < data.coldest)
            data.coldest = kelvin;
        if (i == 0 || kelvin > data.hottest)
            data.hottest = kelvin;
        if (!m.included)
            continue;
        // An existing entry is left as it is, so temperatures 150, 170, 150 get groups 0, 1, 0.
        // Grouping is by exact equality of the Celsius value.
        const auto [entry, added] = groupOf.try_emplace(m.temperature, data.groupKelvin.size());
        if (added)
            data.groupKelvin.push_back(kelvin);
        data.rows.push_back({std::log(static_cast<long double>(m.viscosity)),
                             std::log(static_cast<long double>(m.shearRate)), kelvin, m.weight,
                             entry->second});
    }
    return data;
}

} // namespace viscofit::fit
