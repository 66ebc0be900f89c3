#pragma once

#include "report/ProgramMessages.h"

// Writes the report of the completed fit in FitState to FitState.ResultFileName.
// When the file cannot be created, shows "Can not write results to file", leaves no file
// open and returns false. A failed write or close throws IoError, with the descriptor closed.
bool WriteResults(ProgramMessages& messages);
