// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Cross-WLF figures of one input as the block that follows its report: the parameters in SI
// units with their standard errors and 95 % intervals, how well the model fits ln η, and AICc
// beside that of the second-order model when both were fitted. Plain ASCII, so that it reads
// the same in either encoding of the report; lines end in LF.

#include "fit/FitResult.h"

#include <optional>
#include <string>

namespace viscofit::batch {

std::string CrossWlfBlock(const fit::FitResult& fit, std::optional<long double> secondOrderAicc,
                          char decimalSeparator);

} // namespace viscofit::batch
