// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How viscofit-batch names what a message is about and words its lines.

#include "base/IoError.h"
#include "engine/Solvability.h"

#include <string>
#include <string_view>

namespace viscofit::batch {

inline constexpr std::string_view ProgramName = "viscofit-batch";

// "viscofit-batch: WHERE: TEXT" and a line end; WHERE names a file, shown by ShownName.
std::string MessageLine(std::string_view where, std::string_view text);

std::string InputLabel(const std::string& input);
std::string ReportLabel(const std::string& reportName);

// The I/O message of a failure, followed by its cause in plain words when it is known:
// "I/O エラー (112): No space left on device".
std::string IoFailureText(const base::IoFailure& failure);
// The same for an errno value (EIO, with no cause, when it is 0).
std::string IoFailureText(int error);
// ": CAUSE" for a failure whose cause is known, else nothing.
std::string CauseText(const base::IoFailure& failure);

// What a data set that cannot be solved lacks, in words.
std::string UnsolvableText(const engine::Solvability& solvability);

// What one job shows on standard error, kept for the caller to put out in input order.
class JobMessages {
public:
    explicit JobMessages(std::string& text) : text_(text) {}

    void Show(std::string_view where, std::string_view text);
    void ShowBlock(std::string_view block) { text_ += block; }

    // The text of the last message, for the summary's status column.
    const std::string& Last() const { return last_; }

private:
    std::string& text_;
    std::string last_;
};

} // namespace viscofit::batch
