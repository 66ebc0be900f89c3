// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measurements as the fit takes them, as numbers: the window's default data set, forty rows
// made from it, and how rows go into a fit record.

#include "engine/DefaultDataSet.h"
#include "engine/FitState.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

struct RowValues {
    double viscosity;
    double shearRate;
    double temperature;
};

// Read as the compiler reads a literal: the nearest double, whatever the locale.
inline double DoubleOfText(const char* text) {
    double value = 0.0;
    const char* end = text + std::strlen(text);
    if (std::from_chars(text, end, value).ptr != end)
        throw std::invalid_argument(text);
    return value;
}

inline std::vector<RowValues> DefaultRowsAsValues() {
    std::vector<RowValues> rows;
    for (const viscofit::engine::DefaultRow& row : viscofit::engine::DefaultRows)
        rows.push_back(
            {DoubleOfText(row.viscosity), DoubleOfText(row.shearRate), DoubleOfText(row.temperature)});
    return rows;
}

inline const std::vector<RowValues> DefaultRowValues = DefaultRowsAsValues();

// Forty rows: the default rows, then the same again 3 degrees warmer and a little less viscous.
inline std::vector<RowValues> FortyRows() {
    std::vector<RowValues> rows;
    for (std::size_t i = 0; i < 40; ++i) {
        const RowValues& row = DefaultRowValues[i % DefaultRowValues.size()];
        const bool again = i >= DefaultRowValues.size();
        rows.push_back({again ? row.viscosity * 0.93 : row.viscosity, row.shearRate,
                        again ? row.temperature + 3.0 : row.temperature});
    }
    return rows;
}

// The rows as the calculation command leaves them in a record once they are checked.
template <typename Rows>
void LoadRowsInto(viscofit::engine::FitRecordOf<Rows>& state, std::span<const RowValues> rows) {
    state.DataCount = static_cast<typename Rows::Count>(rows.size());
    SizeRows(state, rows.size());
    for (std::size_t i = 1; i <= rows.size(); ++i) {
        state.Viscosity[i] = rows[i - 1].viscosity;
        state.ShearRate[i] = rows[i - 1].shearRate;
        state.Temperature[i] = rows[i - 1].temperature;
    }
}
