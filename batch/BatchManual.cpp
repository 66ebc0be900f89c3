// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/BatchManual.h"

#include <vector>

namespace viscofit::batch {

namespace {

// A name or plain text as roff prints it: a backslash is written \e, and a dash \- in names.
std::string Escaped(std::string_view text, bool dashes) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\')
            escaped += "\\e";
        else if (c == '-' && dashes)
            escaped += "\\-";
        else
            escaped += c;
    }
    return escaped;
}

std::string Bold(std::string_view name) {
    return "\\fB" + Escaped(name, true) + "\\fR";
}

// KELVIN|free: each choice in italics.
std::string ValueName(std::string_view name) {
    std::string shown;
    for (std::size_t bar = name.find('|'); !name.empty(); bar = name.find('|')) {
        shown += "\\fI" + Escaped(name.substr(0, bar), true) + "\\fR";
        if (bar == std::string_view::npos)
            break;
        shown += '|';
        name.remove_prefix(bar + 1);
    }
    return shown;
}

std::string OptionTag(const BatchOption& option) {
    std::string tag = option.shortName.empty() ? "" : Bold(option.shortName) + ", ";
    if (option.value == OptionValue::AttachedOnly)
        return tag + Bold(std::string(option.longName) + "=") + ValueName(option.valueName);
    tag += Bold(option.longName);
    if (option.value == OptionValue::Separate)
        tag += ' ' + ValueName(option.valueName);
    return tag;
}

// Plain text lines as roff text lines: none may start with a control character.
std::string TextLines(std::string_view text) {
    std::string lines;
    bool lineStart = true;
    for (const char c : Escaped(text, false)) {
        if (lineStart && (c == '.' || c == '\''))
            lines += "\\&";
        lines += c;
        lineStart = c == '\n';
    }
    return lines;
}

} // namespace

std::string ManualOptionEntries() {
    std::string entries;
    for (const BatchOption& option : BatchOptionTable())
        entries += ".TP\n" + OptionTag(option) + '\n' + FillInValues(option.manual) + '\n';
    return entries;
}

std::string ManualExitStatusEntries() {
    std::string entries;
    for (const ExitStatus& status : ExitStatusTable())
        entries += ".TP\n.B " + std::to_string(status.status) + '\n' + TextLines(status.meaning) + '\n';
    return entries + ".PP\n" + TextLines(ExitStatusNote) + '\n';
}

std::string BatchManualPage(std::string_view pageTemplate, std::span<const ProgramValue> moreValues) {
    std::vector<ProgramValue> values(ProgramValues().begin(), ProgramValues().end());
    values.insert(values.end(), moreValues.begin(), moreValues.end());
    // The sections replace a line of their own, whose line end they bring.
    std::string options = ManualOptionEntries();
    options.pop_back();
    std::string exitStatus = ManualExitStatusEntries();
    exitStatus.pop_back();
    values.push_back({"OPTIONS", std::move(options)});
    values.push_back({"EXIT_STATUS", std::move(exitStatus)});
    return FillInValues(pageTemplate, values);
}

} // namespace viscofit::batch
