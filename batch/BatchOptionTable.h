// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options of viscofit-batch and its exit statuses, each written once. The parser finds an
// option's names and how it takes its value here and lets the row apply it; --help
// (batch/BatchHelp.h) and the manual page's OPTIONS and EXIT STATUS sections (batch/BatchManual.h,
// made at build time) are written from the same rows. Adding an option is adding a row (and
// the field of BatchOptions it sets).
//
// A text names a limit or default of the program as @NAME@ (batch/ProgramValues.h), so that
// what the user reads is the number the code uses.

#include "batch/BatchOptions.h"
#include "batch/ProgramValues.h"

#include <span>
#include <string>
#include <string_view>

namespace viscofit::batch {

enum class OptionValue {
    None,        // a switch: --stats
    Separate,    // --name VALUE, --name=VALUE, -n VALUE or -nVALUE
    AttachedOnly // --name=VALUE only, beside a switch of the same name
};

struct BatchOption {
    std::string_view shortName = {}; // "-o", or empty
    std::string_view longName = {};  // "--output"
    std::string_view valueName = {}; // "FILE"; empty for a switch
    OptionValue value = OptionValue::None;
    // Takes the option into the options, or throws UsageError; value is empty for a switch.
    void (*apply)(BatchOptions& options, const std::string& value) = nullptr;
    // --help's description, broken into lines where they are to break.
    std::string_view help = {};
    // The manual page's description, in roff.
    std::string_view manual = {};
};

struct ExitStatus {
    int status;
    // Broken into lines as --help shows it.
    std::string_view meaning;
};

std::span<const BatchOption> BatchOptionTable();
std::span<const ExitStatus> ExitStatusTable();
// After the exit statuses.
extern const std::string_view ExitStatusNote;

// The name an option goes by in a message: its short name if it has one.
std::string_view ShownOptionName(const BatchOption& option);

} // namespace viscofit::batch
