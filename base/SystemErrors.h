// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error numbers that only one system's C library has (base/posix/, base/windows/).

namespace viscofit::base {

// The I/O code of such an error number; any other number comes back as it is.
int IoCodeFromSystemErrno(int error);

} // namespace viscofit::base
