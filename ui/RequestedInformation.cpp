// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RequestedInformation.h"

#include "base/ProgramVersion.h"

namespace viscofit::ui {

using namespace viscofit::base;

namespace {

// Decides from the command line whether a text is printed instead of opening the window. The
// arguments are read in order and the first known option settles the answer: --version --help
// gives the version line. With neither present the result is empty.
constexpr std::string_view HelpText = R"(Usage: viscofit [--help | --version]
Opens the window that fits viscosity measurements by least squares to
  ln eta = A0 + A1 ln g + A11 (ln g)^2 + A2 T + A22 T^2 + A12 T ln g
and writes the report into the folder chosen on it. The program takes no other
arguments and ignores any other it is given; viscofit-batch fits data files.

Options:
      --help       show this help and exit
      --version    show the version and exit
)";

} // namespace

std::optional<std::string> RequestedInformation(const std::vector<std::string_view>& arguments) {
    for (const std::string_view argument : arguments) {
        // Only the whole word matches, so --help=x is passed over.
        if (argument == "--help")
            return std::string(HelpText);
        if (argument == "--version")
            return "viscofit " + std::string(ProgramVersion) + "\n";
    }
    return std::nullopt;
}

} // namespace viscofit::ui
