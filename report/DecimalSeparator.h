// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program-wide decimal separator of ParseReal, FormatFixed and FormatGeneral; '.' by default.

namespace viscofit::report {

extern char DecimalSeparator;

// Takes the separator from the user's numeric locale (LC_NUMERIC of the environment): the
// first byte of its decimal point when that is a single byte, else '.'.
void LoadDecimalSeparatorFromLocale();

} // namespace viscofit::report
