// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/SystemLocale.h"

#include <langinfo.h>
#include <locale.h>
#include <string_view>
#include <unistd.h>

namespace viscofit::base {

namespace {

// Asks the environment's locale for one item, in a locale object of its own: the process's global
// locale stays as it is.
std::string LocaleItem(int categoryMask, nl_item item) {
    std::string text;
    if (const locale_t locale = newlocale(categoryMask, "", static_cast<locale_t>(0))) {
        if (const char* value = nl_langinfo_l(item, locale))
            text = value;
        freelocale(locale);
    }
    return text;
}

} // namespace

std::string UserDecimalPoint() {
    return LocaleItem(LC_NUMERIC_MASK, RADIXCHAR);
}

bool IsUtf8Terminal(int descriptor) {
    return ::isatty(descriptor) != 0 && LocaleItem(LC_CTYPE_MASK, CODESET) == "UTF-8";
}

} // namespace viscofit::base
