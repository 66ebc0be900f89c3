// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/ViscosityUnit.h"

#include "batch/BatchOptions.h"
#include "batch/DataSetReader.h"
#include "fit/Measurement.h"
#include "report/NumberConversions.h"

#include <algorithm>
#include <cstdio>

namespace viscofit::batch {

using namespace viscofit::report;

// Maps names to units and units to factors, then uses two of those factors to rewrite the
// viscosities of a data set in place. The conversion goes through Pa·s, so a unit needs one factor
// and not one for each pair. Fields are parsed and written back with the same decimal separator,
// so whoever reads them next can use it too.
ViscosityUnit ViscosityUnitNamed(const std::string& name) {
    if (name == "gf.s/cm2")
        return ViscosityUnit::GramForceSecondPerSquareCentimetre;
    if (name == "Pa.s")
        return ViscosityUnit::PascalSecond;
    if (name == "mPa.s")
        return ViscosityUnit::MillipascalSecond;
    if (name == "P")
        return ViscosityUnit::Poise;
    throw UsageError("the viscosity unit must be 'gf.s/cm2', 'Pa.s', 'mPa.s' or 'P', not '" + name + "'");
}

long double PascalSecondsPerUnit(ViscosityUnit unit) {
    switch (unit) {
    case ViscosityUnit::GramForceSecondPerSquareCentimetre:
        return fit::PascalSecondsPerGramForceSecondPerSquareCentimetre;
    case ViscosityUnit::PascalSecond:
        return 1.0L;
    case ViscosityUnit::MillipascalSecond:
        return 0.001L;
    case ViscosityUnit::Poise:
        // Poise shares the return after the switch, which gives the function a value on every
        // path.
        break;
    }
    return 0.1L;
}

void ConvertViscositiesToReportUnit(DataSet& data, ViscosityUnit unit, char decimalSeparator) {
    // Fields already in the report's unit keep their text exactly as read.
    if (unit == ViscosityUnit::GramForceSecondPerSquareCentimetre)
        return;
    // Each value is multiplied by its own factor and divided by this one: 2500 mPa.s becomes 2.5
    // Pa·s, then 2.5 / reportUnit.
    const long double reportUnit = PascalSecondsPerUnit(ViscosityUnit::GramForceSecondPerSquareCentimetre);
    for (DataRow& row : data.rows) {
        long double value = 0.0L;
        try {
            value = ParseReal(row.viscosity, decimalSeparator);
        } catch (const ConversionError&) {
            continue;
        }
        // The longest finite result, such as -1.2345678901234567e-308, has 24 characters, so it
        // fits with its terminating null.
        char text[40];
        // 17 significant digits read back as the same double.
        std::snprintf(text, sizeof text, "%.17g",
                      static_cast<double>(value * PascalSecondsPerUnit(unit) / reportUnit));
        row.viscosity = text;
        std::replace(row.viscosity.begin(), row.viscosity.end(), '.', decimalSeparator);
    }
}

} // namespace viscofit::batch
