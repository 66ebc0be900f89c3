// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace viscofit::batch {

// What --help shows: the usage, the options and the exit statuses of the option table.
std::string BatchHelpText();

} // namespace viscofit::batch
