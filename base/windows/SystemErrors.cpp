// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/SystemErrors.h"

namespace viscofit::base {

int IoCodeFromSystemErrno(int error) {
    return error;
}

} // namespace viscofit::base
