// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/ProgramValues.h"

#include "base/TextCopy.h"
#include "batch/DataSetReader.h"
#include "batch/LineReader.h"
#include "batch/ViscosityUnit.h"
#include "engine/WindowContract.h"
#include "models/WlfShift.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace viscofit::batch {

namespace {

// The shortest text that reads back as value.
std::string ShortestText(double value) {
    // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
    // so to_chars has room. It writes no NUL, hence the length from result.ptr.
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

} // namespace

std::span<const ProgramValue> ProgramValues() {
    // Built once, on the first call, and kept until the program ends, so the span returned stays
    // valid. The names are views of string literals.
    static const std::vector<ProgramValue> values = {
        {"WINDOW_ROWS", std::to_string(engine::GridRows)},
        {"MINIMUM_ROWS", std::to_string(engine::MinimumRows)},
        {"MAXIMUM_ROWS", std::to_string(DataSetCapacity)},
        {"FIELD_BYTES", std::to_string(base::TextCopy::Capacity)},
        {"LINE_BYTES", std::to_string(LineReader::MaxBytes)},
        // A report's name is held as the window holds its file name.
        {"REPORT_NAME_BYTES", std::to_string(base::TextCopy::Capacity)},
        {"DEFAULT_A2_KELVIN", ShortestText(models::UsualA2Kelvin)},
        {"PASCAL_SECONDS_PER_GF_S_CM2", ShortestText(static_cast<double>(PascalSecondsPerUnit(
                                            ViscosityUnit::GramForceSecondPerSquareCentimetre)))},
    };
    return values;
}

// In "up to @LINE_BYTES@ bytes" the first turn adds "up to " and "4096" to filled and leaves "
// bytes" in text. As text always holds just what is still to be read, a value put in is not
// searched again, and an '@' inside one would stay as it is.
std::string FillInValues(std::string_view text, std::span<const ProgramValue> values) {
    std::string filled;
    for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@')) {
        const std::size_t end = text.find('@', at + 1);
        if (end == std::string_view::npos)
            throw std::invalid_argument("an '@' without its closing one in: " + std::string(text));
        const std::string_view name = text.substr(at + 1, end - at - 1);
        const auto value = std::find_if(values.begin(), values.end(),
                                        [name](const ProgramValue& known) { return known.name == name; });
        // "@@" is no escape for a single '@': it asks for a value with an empty name, and throws
        // unless values has one.
        if (value == values.end())
            throw std::invalid_argument("no value is named @" + std::string(name) + "@");
        filled += text.substr(0, at);
        filled += value->text;
        text.remove_prefix(end + 1);
    }
    // What follows the last name, or the whole text when it holds no '@'.
    return filled += text;
}

} // namespace viscofit::batch
