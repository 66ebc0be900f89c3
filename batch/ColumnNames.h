// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a data file's first line of words says about its columns. A column's name may take a
// few words (shear rate) and a unit in brackets may follow it (eta [Pa.s], T (°C)); names are
// matched without regard to case, blanks, '_', '-' or '.'. The names are those of
// ColumnNameList, with synonyms: viscosity (eta, η), shear rate (shear_rate, rate, gamma, γ̇),
// temperature (temp, T), exclude, weight and sd (standard deviation, σ). A unit is read for the
// viscosity (one of ViscosityUnit's), the shear rate (1/s) and the temperature (°C); brackets
// after exclude, weight or sd are a comment.
//
// Such a line was always skipped, whatever it said, and so it still is unless it asks for
// something new: naming exclude, weight or sd, or the three measured columns in another order.
// A line that does is read strictly: every name must be known, none named twice, all three
// measured columns there, weight and sd not both. A line of known names alone in the usual order
// keeps the usual columns, with the viscosity's unit it names; a unit these columns are not read
// in is refused there too.

#include "batch/ViscosityUnit.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace viscofit::batch {

enum class DataColumn { Viscosity, ShearRate, Temperature, Exclude, Weight, StandardDeviation };

// "viscosity, shear_rate, temperature, exclude, weight and sd", for messages.
extern const std::string_view ColumnNameList;

struct ColumnLayout {
    // In the order of the file's fields.
    std::vector<DataColumn> columns = {DataColumn::Viscosity, DataColumn::ShearRate, DataColumn::Temperature};
    // As the names give it.
    std::optional<ViscosityUnit> viscosityUnit;
    // The line that names the columns; 0 where none does.
    std::size_t line = 0;

    // Where the column is among the fields, if it is there.
    std::optional<std::size_t> IndexOf(DataColumn column) const;
    // The columns a line must have: up to the last that may not be left empty (an exclude field may).
    std::size_t RequiredFields() const;
};

// The layout a first line of words names, or none where it is to be skipped as before. Throws
// std::invalid_argument, saying why, for a line that asks for something new but cannot be read,
// and for a unit the columns are not read in.
std::optional<ColumnLayout> ColumnLayoutNamed(const std::vector<std::string_view>& fields);

// "viscosity, shear rate and temperature": the columns in order, for a message.
std::string ColumnsInWords(const std::vector<DataColumn>& columns);

} // namespace viscofit::batch
