// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

namespace viscofit::batch {

// Splits one line of an input into its field texts. Tabs and semicolons (and commas, when
// commaSeparates) each end a field, so two in a row leave an empty field between them, as a
// spreadsheet writes an empty cell; a run of blanks is one separator, and blanks around a
// tab, semicolon or comma belong to it. Empty fields at the end of the line are dropped,
// so a line of separators alone has no fields.
std::vector<std::string_view> SplitFields(std::string_view line, bool commaSeparates);
// The same into fields, which keeps its memory from line to line.
void SplitFields(std::string_view line, bool commaSeparates, std::vector<std::string_view>& fields);

} // namespace viscofit::batch
