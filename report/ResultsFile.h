// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "report/ProgramMessages.h"

inline constexpr const char* CannotWriteMessage = "Can not write results to file";

// Writes the report of the completed fit in FitState to FitState.ResultFileName (an empty
// name is standard output). When the file cannot be created, shows CannotWriteMessage, leaves
// no file open and returns false. A failed write or close throws IoError; the file is closed
// at once and keeps what had been written out in whole 128-byte blocks.
bool WriteResults(ProgramMessages& messages);
