// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which rows of a data set enter its fits, and with what weights: the rows an exclude column
// marks or --exclude-rows names are taken out, so that the fits see the data set without them,
// and --weights says what each remaining row's weight is of.

#include "batch/BatchOptions.h"
#include "batch/DataSetReader.h"

#include <string>
#include <vector>

namespace viscofit::batch {

// Marks the rows on the lines ranges name, then moves every marked row out of data, whose count
// then counts the rest. Throws MalformedLineError, at the first line of the range, for a number or
// range that holds no measurement. A data set with measurements beyond DataSetCapacity is left
// as it is, for the fit to refuse.
std::vector<DataRow> TakeOutExcludedRows(DataSet& data, const std::vector<RowRange>& ranges);

// With absolute weights, a row's weight of its difference of η becomes that of ln η: w·η², of η
// as the file gives it (a unit common to every row changes no estimate). A viscosity that is not
// a number is left for the fit to refuse.
void WeighLogViscosities(DataSet& data, WeightsMeaning meaning, char decimalSeparator);

// "3 measurements left out of the fit: line 12 (slip), lines 17 to 19", for the blocks of
// figures; empty when none is.
std::string LeftOutText(const std::vector<DataRow>& leftOut);

} // namespace viscofit::batch
