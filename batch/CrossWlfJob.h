// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Cross-WLF side of one input: its measurements as numbers in SI units, and the fit of them
// when the options ask for it.

#include "batch/BatchOptions.h"
#include "batch/DataSetReader.h"
#include "batch/ViscosityUnit.h"
#include "fit/Measurement.h"
#include "models/CrossWlf.h"

#include <optional>
#include <vector>

namespace viscofit::batch {

struct CrossWlfRequest {
    ModelChoice model = ModelChoice::SecondOrder;
    models::CrossWlfSettings settings;
};

CrossWlfRequest CrossWlfRequestOf(const BatchOptions& options);

// The data set's measurements, its viscosities in unit, with the viscosity in Pa·s; none when a
// field is not a number above 0, which the calculation command refuses with its own message.
std::optional<std::vector<fit::Measurement>> CrossWlfMeasurements(const DataSet& data, ViscosityUnit unit,
                                                                  char decimalSeparator);

} // namespace viscofit::batch
