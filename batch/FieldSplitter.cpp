// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/FieldSplitter.h"

namespace viscofit::batch {

namespace {

bool IsBlank(char c) {
    return c == ' ';
}

bool IsCellSeparator(char c, bool commaSeparates) {
    return c == '\t' || c == ';' || (commaSeparates && c == ',');
}

} // namespace

std::vector<std::string_view> SplitFields(std::string_view line, bool commaSeparates) {
    std::vector<std::string_view> fields;
    SplitFields(line, commaSeparates, fields);
    return fields;
}

void SplitFields(std::string_view line, bool commaSeparates, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t pos = 0;
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    while (pos < line.size()) {
        const std::size_t start = pos;
        while (pos < line.size() && !IsBlank(line[pos]) && !IsCellSeparator(line[pos], commaSeparates))
            ++pos;
        fields.push_back(line.substr(start, pos - start));
        while (pos < line.size() && IsBlank(line[pos]))
            ++pos;
        if (pos < line.size() && IsCellSeparator(line[pos], commaSeparates)) {
            ++pos;
            while (pos < line.size() && IsBlank(line[pos]))
                ++pos;
        }
    }
    while (!fields.empty() && fields.back().empty())
        fields.pop_back();
}

} // namespace viscofit::batch
