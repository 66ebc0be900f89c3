// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Data sets made from known Cross-WLF parameters: four temperatures, ten shear rates from 1 to
// 10⁴ 1/s, without noise or with a seeded 2 % noise on η (normal on ln η, as the fit assumes).

#include "fit/Measurement.h"
#include "models/CrossWlf.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace viscofit::models::testing {

// n, τ*, D1, D2, A1, A2.
inline const std::vector<long double> KnownParameters = {0.252L, 30800.0L, 4.76e10L, 373.15L, 25.7L, 61.06L};

inline constexpr double KnownTemperatures[] = {200.0, 220.0, 240.0, 260.0}; // °C
inline constexpr int ShearRatesPerTemperature = 10;
inline constexpr double NoiseOnLogViscosity = 0.02;
inline constexpr int NoisyDraws = 100;

inline long double KnownLogViscosity(long double shearRate, long double kelvin) {
    return CrossWlfModel().LogViscosity(KnownParameters, std::log(shearRate), kelvin);
}

// ln η0 = ln D1 + ln aT of the known parameters.
inline long double KnownLogZeroShear(long double kelvin) {
    const long double above = kelvin - KnownParameters[cross_wlf::D2];
    return std::log(KnownParameters[cross_wlf::D1]) -
           KnownParameters[cross_wlf::A1] * (above / (KnownParameters[cross_wlf::A2] + above));
}

// What the solver gets told: D2 always, A2 when it is held fixed.
inline CrossWlfSettings KnownSettings(bool a2Free) {
    CrossWlfSettings settings;
    settings.d2Kelvin = static_cast<double>(KnownParameters[cross_wlf::D2]);
    if (a2Free)
        settings.fixedA2Kelvin.reset();
    else
        settings.fixedA2Kelvin = static_cast<double>(KnownParameters[cross_wlf::A2]);
    return settings;
}

// A standard normal draw by Box–Muller from the generator's raw bits, the same with any library.
class NormalDraws {
public:
    explicit NormalDraws(std::uint64_t seed) : bits_(seed) {}
    double Next() {
        const double u1 = Uniform();
        const double u2 = Uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    }

private:
    // In (0, 1]: the logarithm above never sees 0.
    double Uniform() { return (static_cast<double>(bits_() >> 11) + 1.0) * 0x1p-53; }
    std::mt19937_64 bits_;
};

// Noise-free when seed is 0, otherwise the draw of that seed.
inline std::vector<fit::Measurement> KnownDataSet(std::uint64_t seed = 0) {
    NormalDraws noise(seed);
    std::vector<fit::Measurement> rows;
    for (const double temperature : KnownTemperatures) {
        for (int k = 0; k < ShearRatesPerTemperature; ++k) {
            const double shearRate = std::pow(10.0, 4.0 * k / (ShearRatesPerTemperature - 1));
            long double logViscosity = KnownLogViscosity(shearRate, temperature + fit::CelsiusZeroInKelvin);
            if (seed != 0)
                logViscosity += NoiseOnLogViscosity * noise.Next();
            rows.push_back({static_cast<double>(std::exp(logViscosity)), shearRate, temperature});
        }
    }
    return rows;
}

} // namespace viscofit::models::testing
