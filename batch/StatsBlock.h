// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/SecondOrderResult.h"

#include <string>

namespace viscofit::batch {

// The figures of one second-order fit as a short block for a person at a terminal, headed by label.
std::string StatsBlock(const std::string& label, const engine::SecondOrderFit& fit, char decimalSeparator);

} // namespace viscofit::batch
