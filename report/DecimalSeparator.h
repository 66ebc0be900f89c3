// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace viscofit::report {

// The decimal separator of the user's numeric settings (LC_NUMERIC of the environment on POSIX,
// the user's locale on Windows) when that is a single byte, else '.'.
char DecimalSeparatorFromLocale();

} // namespace viscofit::report
