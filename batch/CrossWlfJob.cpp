// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/CrossWlfJob.h"

#include "report/NumberConversions.h"

#include <cmath>

namespace viscofit::batch {

using namespace viscofit::report;

namespace {

// As the calculation command reads a cell: the extended value stored into a double.
std::optional<double> PositiveNumber(const std::string& text, char decimalSeparator) {
    try {
        // The test follows the cast because the cast can change the outcome: a tiny positive
        // extended value may become 0 and a huge one infinity. Both are then refused, as is NaN.
        const auto value = static_cast<double>(ParseReal(text, decimalSeparator));
        if (std::isfinite(value) && value > 0.0)
            return value;
    } catch (const ConversionError&) {
    }
    return std::nullopt;
}

} // namespace

CrossWlfRequest CrossWlfRequestOf(const BatchOptions& options) {
    CrossWlfRequest request;
    request.model = options.model;
    request.settings.d2Kelvin = options.d2Kelvin.value_or(0.0);
    // a2Free takes precedence over a given A2. With neither option, the default in
    // CrossWlfSettings stays.
    if (options.a2Free)
        request.settings.fixedA2Kelvin.reset();
    else if (options.a2Kelvin)
        request.settings.fixedA2Kelvin = *options.a2Kelvin;
    return request;
}

std::optional<std::vector<fit::Measurement>> CrossWlfMeasurements(const DataSet& data, ViscosityUnit unit,
                                                                  char decimalSeparator) {
    // Each row adds exactly one measurement, so measurement i belongs to data.rows[i]. A single
    // unusable field gives up the whole set, which keeps that pairing intact.
    std::vector<fit::Measurement> measurements;
    measurements.reserve(data.rows.size());
    for (const DataRow& row : data.rows) {
        const auto viscosity = PositiveNumber(row.viscosity, decimalSeparator);
        const auto shearRate = PositiveNumber(row.shearRate, decimalSeparator);
        const auto temperature = PositiveNumber(row.temperature, decimalSeparator);
        if (!viscosity || !shearRate || !temperature)
            return std::nullopt;
        // Only the viscosity is converted, for example 250 mPa·s to 0.25 Pa·s. The row's weight is
        // passed on unchanged.
        measurements.push_back({static_cast<double>(*viscosity * PascalSecondsPerUnit(unit)), *shearRate,
                                *temperature, row.weight});
    }
    return measurements;
}

} // namespace viscofit::batch
