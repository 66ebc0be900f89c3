// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/DecimalSeparator.h"

#include <langinfo.h>
#include <locale.h>

namespace viscofit::report {

char DecimalSeparatorFromLocale() {
    char separator = '.';
    // A locale object of its own: the process's global locale stays as it is.
    if (const locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0))) {
        const char* point = nl_langinfo_l(RADIXCHAR, locale);
        if (point != nullptr && point[0] != '\0' && point[1] == '\0')
            separator = point[0];
        freelocale(locale);
    }
    return separator;
}

} // namespace viscofit::report
