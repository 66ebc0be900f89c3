// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Cross-WLF viscosity model without a pressure term:
//
//     η(γ̇, T) = η0 / (1 + (η0·γ̇/τ*)^(1−n)),   η0 = D1·exp(−A1·(T − D2) / (A2 + T − D2))
//
// in SI units: η and D1 in Pa·s, γ̇ in 1/s, τ* in Pa, T, D2 and A2 in kelvin. With D3 = 0 the
// reference temperature T* is D2 and Ã2 is A2. Everything is evaluated in the extended format.

namespace viscofit::crosswlf {

struct CrossWlfParameters {
    long double n = 0.0L;
    long double tauStar = 0.0L; // Pa
    long double d1 = 0.0L;      // Pa·s
    long double d2 = 0.0L;      // K
    long double a1 = 0.0L;
    long double a2 = 0.0L; // K
};

// The data files hold °C; the model works in kelvin.
inline constexpr long double CelsiusZeroInKelvin = 273.15L;

// (T − D2) / (A2 + T − D2), the fraction of A1 by which ln η0 falls below ln D1.
long double WlfShiftFraction(const CrossWlfParameters& p, long double temperatureKelvin);

long double ZeroShearLogViscosity(const CrossWlfParameters& p, long double temperatureKelvin);

// ln η(γ̇, T).
long double CrossWlfLogViscosity(const CrossWlfParameters& p, long double shearRate,
                                 long double temperatureKelvin);

// The partial derivatives of ln η(γ̇, T) with respect to the parameters (τ* and D1 through
// their logarithms, where the derivative stays of the size of the others).
struct LogViscositySlopes {
    long double n = 0.0L;
    long double logTauStar = 0.0L;
    long double logD1 = 0.0L;
    long double a1 = 0.0L;
    long double a2 = 0.0L;
};

LogViscositySlopes CrossWlfLogViscositySlopes(const CrossWlfParameters& p, long double shearRate,
                                              long double temperatureKelvin);

} // namespace viscofit::crosswlf
