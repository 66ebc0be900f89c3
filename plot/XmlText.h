// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace viscofit::plot {

// Text made safe for XML character data and attribute values: the five markup characters as
// entities, and bytes that are not well-formed UTF-8 or characters XML forbids (control
// characters other than tab, line feed and carriage return) as U+FFFD.
std::string EscapeXmlText(std::string_view text);

} // namespace viscofit::plot
