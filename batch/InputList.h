// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace viscofit::batch {

// Appends the names of a list of inputs: each ends in a line end (LF), or in a NUL byte when
// nullSeparated, and the last one may lack its end. Names are taken as they are, so "-" is
// standard input as on the command line. Throws UsageError at once for an empty name or one
// longer than a path can be. A read failure leaves the stream bad.
void ReadInputList(std::istream& list, bool nullSeparated, std::vector<std::string>& inputs);

} // namespace viscofit::batch
