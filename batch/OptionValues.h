// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values of viscofit-batch's options, read from their texts; each throws UsageError for a
// text it does not take, naming what it wants.

#include "batch/BatchOptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace viscofit::batch {

inline constexpr unsigned MaxJobs = 1024;

char DecimalSeparatorFrom(const std::string& text);
report::ReportEncoding EncodingNamed(const std::string& name);
unsigned JobsFrom(const std::string& text);
ModelChoice ModelNamed(const std::string& name);
// "3,17-19": the measurements on lines 3 and 17 to 19.
std::vector<RowRange> RowRangesFrom(const std::string& text);
WeightsMeaning WeightsMeaningNamed(const std::string& name);
// A temperature in kelvin as the option gives it, with '.' as the decimal separator whatever the
// locale, as in a shell script.
double KelvinFrom(std::string_view option, const std::string& text);
// A name that may not be empty; what names it the message says.
std::string NonEmptyName(const std::string& text, std::string_view what);

} // namespace viscofit::batch
