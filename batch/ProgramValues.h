// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The limits and defaults of viscofit-batch that its help and manual page state, taken from the
// constants the code uses, and texts that name them as @NAME@.

#include <span>
#include <string>
#include <string_view>

namespace viscofit::batch {

struct ProgramValue {
    std::string_view name;
    std::string text;
};

// The limits and defaults a text may name: @MINIMUM_ROWS@ and so on.
std::span<const ProgramValue> ProgramValues();

// text with each @NAME@ of values replaced. Throws std::invalid_argument for a name that is not
// among them, or an '@' without its closing one.
std::string FillInValues(std::string_view text, std::span<const ProgramValue> values = ProgramValues());

} // namespace viscofit::batch
