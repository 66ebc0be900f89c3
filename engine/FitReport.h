// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/ProgramMessages.h"
#include "engine/FitState.h"
#include "report/ReportFormat.h"

namespace viscofit::engine {

// Writes the report of the completed fit in state to state.ResultFileName through
// state.ResultFile (see WriteReport): one data line for each of its rows. Made for
// FitStateRecord and GrowingFitRecord.
template <typename Rows>
bool WriteResults(FitRecordOf<Rows>& state, const report::ReportFormat& format,
                  base::ProgramMessages& messages);

} // namespace viscofit::engine
