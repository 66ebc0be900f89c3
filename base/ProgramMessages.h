// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace viscofit::base {

// Where the program's own messages go: the plain message dialog in the window program.
class ProgramMessages {
public:
    virtual ~ProgramMessages() = default;
    virtual void ShowMessage(std::string_view text) = 0;
};

} // namespace viscofit::base
