// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/DecimalSeparator.h"

#include "base/SystemLocale.h"

namespace viscofit::report {

// Asks for the user's decimal point on every call, with '.' for an empty or multibyte one.
char DecimalSeparatorFromLocale() {
    const std::string point = base::UserDecimalPoint();
    return point.size() == 1 ? point[0] : '.';
}

} // namespace viscofit::report
