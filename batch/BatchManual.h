// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "batch/BatchOptionTable.h"

#include <span>
#include <string>
#include <string_view>

namespace viscofit::batch {

// The manual page of viscofit-batch from its hand-written template: @OPTIONS@ and @EXIT_STATUS@
// become the entries of those sections, made from the option table, and every other @NAME@ the
// text of that name, from ProgramValues() or from moreValues (the version). Throws
// std::invalid_argument for a name that is not known.
std::string BatchManualPage(std::string_view pageTemplate, std::span<const ProgramValue> moreValues);

// The sections' entries alone, in roff.
std::string ManualOptionEntries();
std::string ManualExitStatusEntries();

} // namespace viscofit::batch
