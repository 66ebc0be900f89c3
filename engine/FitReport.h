// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/ProgramMessages.h"

namespace viscofit::engine {

// Writes the report of the completed fit in FitState to FitState.ResultFileName through
// FitState.ResultFile (see WriteReport).
bool WriteResults(base::ProgramMessages& messages);

} // namespace viscofit::engine
