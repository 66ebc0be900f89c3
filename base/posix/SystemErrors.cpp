// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/SystemErrors.h"

#include "base/IoError.h"

#include <cerrno>

namespace viscofit::base {

// Reports a used-up disk quota as a full disk and passes other errors through.
int IoCodeFromSystemErrno(int error) {
    return error == EDQUOT ? IoCode::DiskFull : error;
}

} // namespace viscofit::base
