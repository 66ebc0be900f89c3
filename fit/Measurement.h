// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace viscofit::fit {

// One measurement as a model is fitted to it. A row that is left out of the fit still gets its
// fitted value; a weight counts a row as that many rows would in the sum of squares.
struct Measurement {
    double viscosity;   // Pa·s (the second-order fit keeps the window's gf·s/cm²)
    double shearRate;   // 1/s
    double temperature; // °C
    double weight = 1.0;
    bool included = true;
};

// The models work in kelvin.
inline constexpr long double CelsiusZeroInKelvin = 273.15L;

// 1 gf·s/cm² in Pa·s, exactly (standard gravity 9.80665 m/s²): the unit of the window and the report.
inline constexpr long double PascalSecondsPerGramForceSecondPerSquareCentimetre = 98.0665L;

} // namespace viscofit::fit
