// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/JobMessages.h"

#include "base/IoError.h"
#include "batch/BatchJobs.h"

#include <cerrno>

namespace viscofit::batch {

using namespace viscofit::base;

std::string MessageLine(std::string_view where, std::string_view text) {
    return std::string(ProgramName).append(": ").append(where).append(": ").append(text).append("\n");
}

std::string InputLabel(const std::string& input) {
    return input == StandardStream ? "(standard input)" : input;
}

std::string ReportLabel(const std::string& reportName) {
    return reportName.empty() ? "(standard output)" : reportName;
}

std::string IoFailureText(int error) {
    return IoErrorText(IoCodeFromErrno(error != 0 ? error : EIO, IoAction::Open));
}

void JobMessages::Show(std::string_view where, std::string_view text) {
    text_ += MessageLine(where, text);
    last_ = text;
}

} // namespace viscofit::batch
