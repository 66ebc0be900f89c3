// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The unit of the viscosities in the data files. The report is in gf·s/cm², so other units are
// converted on reading, with exact factors; the Cross-WLF fit takes Pa·s.

#include <string>

namespace viscofit::batch {

struct DataSet;

enum class ViscosityUnit { GramForceSecondPerSquareCentimetre, PascalSecond, MillipascalSecond, Poise };

// "gf.s/cm2", "Pa.s", "mPa.s" or "P"; throws UsageError for any other name.
ViscosityUnit ViscosityUnitNamed(const std::string& name);

long double PascalSecondsPerUnit(ViscosityUnit unit);

// Rewrites the viscosity fields of data from unit into gf·s/cm², as texts that read back as
// exactly the converted doubles. A field that is not a number is left for the calculation
// command to refuse.
void ConvertViscositiesToReportUnit(DataSet& data, ViscosityUnit unit, char decimalSeparator);

} // namespace viscofit::batch
