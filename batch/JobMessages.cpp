// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/JobMessages.h"

#include "base/IoError.h"
#include "batch/BatchJobs.h"
#include "batch/ShownName.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace viscofit::batch {

using namespace viscofit::base;

// Words what a job says on standard error. An errno value becomes an IoFailure first, so both
// IoFailureText overloads give the I/O message from its code and take the cause from CauseText.
// JobMessages writes into a string its caller owns, which must outlive it.
std::string MessageLine(std::string_view where, std::string_view text) {
    return std::string(ProgramName)
        .append(": ")
        .append(ShownName(where))
        .append(": ")
        .append(text)
        .append("\n");
}

std::string InputLabel(const std::string& input) {
    return input == StandardStream ? "(standard input)" : input;
}

std::string ReportLabel(const std::string& reportName) {
    return reportName.empty() ? "(standard output)" : reportName;
}

std::string IoFailureText(const IoFailure& failure) {
    return IoErrorText(failure.code) + CauseText(failure);
}

// With 0 the reason is unknown, so CauseText is passed by: the line ends after the I/O message for
// EIO and claims no cause.
std::string IoFailureText(int error) {
    if (error == 0)
        return IoErrorText(IoCodeFromErrno(EIO, IoAction::Open));
    return IoFailureText(IoFailureFromErrno(error, IoAction::Open));
}

// A refusal is worded ahead of failure.error, even when both are set; only None goes on to
// strerror, and None with error 0 gives an empty text.
std::string CauseText(const IoFailure& failure) {
    switch (failure.refusal) {
    case FileRefusal::NotARegularFile:
        return ": not a regular file (a pipe, a socket or a block device)";
    case FileRefusal::DanglingLink:
        return ": a symbolic link to a file that does not exist";
    case FileRefusal::ForeignLinkInSharedFolder:
        return ": a symbolic link of another user in a shared folder, not followed";
    case FileRefusal::NoRoomInPlace:
        return ": no room to write it in place";
    case FileRefusal::None:
        break;
    }
    return failure.error != 0 ? std::string(": ") + std::strerror(failure.error) : std::string();
}

std::string UnsolvableText(const engine::Solvability& solvability) {
    using engine::UnsolvableReason;
    const std::string found = "; found " + std::to_string(solvability.differentValues);
    switch (solvability.reason) {
    case UnsolvableReason::TooFewTemperatures:
        return "needs at least three different temperatures" + found + ": measure at more temperatures";
    case UnsolvableReason::TooFewShearRates:
        return "needs at least three different shear rates" + found + ": measure at more shear rates";
    case UnsolvableReason::SingularNormalMatrix:
        break;
    case UnsolvableReason::None:
        return "";
    }
    std::string text = "the centred normal matrix is singular to working precision";
    if (!solvability.conditionNumber)
        return text;
    // Three significant digits of a long double fit easily: the longest form is like
    // "-1.23e+4932", 11 characters and the NUL. The limit of 2^53 is only worded here, not tested.
    char condition[32];
    std::snprintf(condition, sizeof condition, "%.3Lg", *solvability.conditionNumber);
    return text + ": its condition number, scaled to a unit diagonal, is " + condition + ", above 2^53";
}

// last_ takes the bare text, without program name, label or line end; ShowBlock leaves it alone.
void JobMessages::Show(std::string_view where, std::string_view text) {
    text_ += MessageLine(where, text);
    last_ = text;
}

} // namespace viscofit::batch
