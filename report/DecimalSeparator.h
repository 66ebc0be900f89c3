// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace viscofit::report {

// The decimal separator of the user's numeric locale (LC_NUMERIC of the environment): the
// first byte of its decimal point when that is a single byte, else '.'.
char DecimalSeparatorFromLocale();

} // namespace viscofit::report
