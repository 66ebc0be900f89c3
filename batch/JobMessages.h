// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How viscofit-batch names what a message is about and words its lines.

#include <string>
#include <string_view>

namespace viscofit::batch {

inline constexpr std::string_view ProgramName = "viscofit-batch";

// "viscofit-batch: WHERE: TEXT" and a line end.
std::string MessageLine(std::string_view where, std::string_view text);

std::string InputLabel(const std::string& input);
std::string ReportLabel(const std::string& reportName);

// The I/O message for an errno value (EIO when it is 0).
std::string IoFailureText(int error);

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
